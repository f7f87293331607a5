// The memory a replaced document leaves behind: the resident size of a process that opened the
// 728 x 90 banner of 10,000 frames (OpenProjects.h) and then the one of 1,000 frames into the
// same document, as File > Open does, against a fresh process that opened the 1,000 frames
// alone. Target: at most 1.3 times.
//
//   bench_memory make DIR      writes the two projects into DIR
//   bench_memory fresh DIR     opens the small one, prints "resident BYTES"
//   bench_memory replace DIR   opens the large one, then the small one, prints "resident BYTES"
//
// bench/open_memory.sh runs the three and prints the ratio.
#include "OpenProjects.h"

#include "platform/SystemMemory.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kSmallFrames = 1000;
constexpr int kLargeFrames = 10000;

std::string SmallPath(const std::string& dir) {
    return dir + "/memory-small.vtb";
}

std::string LargePath(const std::string& dir) {
    return dir + "/memory-large.vtb";
}

int Usage() {
    std::fprintf(stderr, "usage: bench_memory make|fresh|replace DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return Usage();
    const std::string mode = argv[1], dir = argv[2];
    openprojects::App();
    if (mode == "make") {
        openprojects::TextsProject(kSmallFrames, SmallPath(dir));
        openprojects::TextsProject(kLargeFrames, LargePath(dir));
        return 0;
    }
    CVantoraDoc doc;
    if (mode == "replace") {
        if (!doc.OnOpenDocument(LargePath(dir)) || doc.GetFrameCount() != kLargeFrames)
            return 1;
    } else if (mode != "fresh") {
        return Usage();
    }
    if (!doc.OnOpenDocument(SmallPath(dir)) || doc.GetFrameCount() != kSmallFrames)
        return 1;
    std::printf("resident %llu\n", static_cast<unsigned long long>(GetResidentMemory()));
    return 0;
}
