// Writes the seed corpus of the image fuzz targets (see fuzz/README.md).
#include "SampleFiles.h"

#include "fuzz/FuzzSeed.h"
#include "fuzz/ProbeFuzz.h"

#include <gtest/gtest.h>

using namespace ImageTest;

TEST(ImageIOFuzzSeeds, EveryReaderGetsItsSamples) {
    for (const SampleFile& file : MakeSampleFiles()) {
        // A fatal assertion ends the whole loop, so samples after an empty one are not written.
        ASSERT_FALSE(file.bytes.empty()) << file.name;
        EXPECT_TRUE(WriteFuzzSeed(file.target, "io-" + file.name, file.bytes)) << file.name;
    }
}

TEST(ImageIOFuzzSeeds, TheProbeGetsEverySampleWithItsFormat) {
    for (const SampleFile& file : MakeSampleFiles()) {
        const auto at =
            std::find(std::begin(kProbeFuzzFormats), std::end(kProbeFuzzFormats), file.format);
        ASSERT_NE(at, std::end(kProbeFuzzFormats)) << file.name;
        // A probe seed is one byte, the format's position in kProbeFuzzFormats, followed by the
        // file: the third format gives a leading 2. The assertion above keeps that position inside
        // the table.
        Bytes seed{BYTE(at - std::begin(kProbeFuzzFormats))};
        seed.insert(seed.end(), file.bytes.begin(), file.bytes.end());
        EXPECT_TRUE(WriteFuzzSeed("image_probe", "probe-" + file.name, seed)) << file.name;
    }
}
