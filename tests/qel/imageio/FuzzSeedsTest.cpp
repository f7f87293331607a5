// Writes the seed corpus of the image fuzz targets (see fuzz/README.md).
#include "SampleFiles.h"

#include "fuzz/FuzzSeed.h"

#include <gtest/gtest.h>

using namespace ImageTest;

TEST(ImageIOFuzzSeeds, EveryReaderGetsItsSamples) {
    for (const SampleFile& file : MakeSampleFiles()) {
        ASSERT_FALSE(file.bytes.empty()) << file.name;
        EXPECT_TRUE(WriteFuzzSeed(file.target, "io-" + file.name, file.bytes)) << file.name;
    }
}
