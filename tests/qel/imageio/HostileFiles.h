// Small files that claim far more than they hold, of every format the library reads: headers
// alone at the largest size accepted, data that stops early with and without an end marker,
// and files that are valid but large once read. Each comes with what a load within a budget
// must do with it.
#pragma once

#include "ImageTestUtil.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ImageTest {

struct HostileFile {
    std::string name;   // unique, usable as a file name
    std::string target; // the fuzz target that reads it
    LONG format;
    Bytes bytes;
    uint64_t budget;  // the load's limit
    QELRESULT expect; // with that limit
    uint64_t maxPeak; // the most the load may count at once
};

// The budget the files are tried with: what a file that cannot hold its pixels may spend.
constexpr uint64_t kHostileBudget = uint64_t(64) << 20;

std::vector<HostileFile> MakeHostileFiles();

} // namespace ImageTest
