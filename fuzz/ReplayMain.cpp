// Replays every file of CORPUS/NAME/ and CRASHES/NAME/ through the target NAME, for every target
// linked in. A crash or sanitizer report ends the run; a missing folder is skipped.
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // With the error code, a missing folder yields an empty list instead of an exception.
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    // Directory order is unspecified; sorting makes runs list and replay inputs in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadAll(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Reads through the stream buffer, so whitespace and zero bytes are kept; an empty file gives
    // size 0.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...  (each holding one subfolder per target)\n",
                     argv[0]);
        return 2;
    }
    size_t total = 0;
    // The map is ordered by name, so targets run alphabetically whatever order they registered in.
    for (const auto& [name, target] : FuzzTargets()) {
        size_t count = 0;
        for (int i = 1; i < argc; ++i) {
            // With folders A and B, target image_png replays A/image_png and then B/image_png.
            for (const fs::path& file : FilesIn(fs::path(argv[i]) / name)) {
                std::vector<uint8_t> bytes;
                if (!ReadAll(file, bytes)) {
                    std::fprintf(stderr, "cannot read %s\n", file.c_str());
                    return 1;
                }
                // Printed before the call: when a check aborts the process, the last such line
                // names the input responsible.
                std::fprintf(stderr, "%s: %s\n", name.c_str(), file.c_str());
                // The result is ignored, since a broken invariant aborts through FuzzFail rather
                // than returning.
                target(bytes.data(), bytes.size());
                ++count;
            }
        }
        std::printf("%-12s %zu inputs\n", name.c_str(), count);
        total += count;
    }
    std::printf("replayed %zu inputs through %zu targets\n", total, FuzzTargets().size());
    return 0;
}
