// Small valid files of every format the library reads, made with its own writers and by hand:
// the seeds of the fuzz targets and the starting points of the malformed-input sweep.
#pragma once

#include "ImageTestUtil.h"

#include <string>
#include <vector>

namespace ImageTest {

struct SampleFile {
    std::string name;   // unique, usable as a file name
    std::string target; // the fuzz target that reads it
    LONG format;
    Bytes bytes;
};

std::vector<SampleFile> MakeSampleFiles();

} // namespace ImageTest
