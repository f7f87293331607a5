// Writing the seed corpus from a test: each seed is one file in the build tree under
// fuzz/corpus/TARGET/, where the replay and fuzz/run.sh look for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef VANTORA_BINARY_DIR
#error "seed writers are tests: VANTORA_BINARY_DIR names the build tree"
#endif

// The folder of a target's seeds.
inline std::filesystem::path FuzzSeedFolder(const std::string& target) {
    return std::filesystem::path(VANTORA_BINARY_DIR) / "fuzz" / "corpus" / target;
}

// Writes the seed NAME of TARGET; replaced whole (written aside, then renamed) so that a replay
// running at the same time never sees half a file. False when the file cannot be written.
inline bool WriteFuzzSeed(const std::string& target, const std::string& name,
                          const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const std::filesystem::path folder = FuzzSeedFolder(target);
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path final = folder / name;
    // A dot name: the replay skips it.
    const std::filesystem::path aside =
        folder / ("." + name + "." + std::to_string(std::random_device()()));
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    std::filesystem::rename(aside, final, ec);
    return !ec;
}
