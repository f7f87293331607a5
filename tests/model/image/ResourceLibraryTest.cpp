/*
 * Checks the resource library format by encoding entries, reading them back from memory or a file,
 * and looking them up by type and number. One tiny good library, kGood, is the base for damaged
 * copies that the loader must refuse. The same good and damaged bytes are then written out as fuzz
 * seeds, so a change to the list of damaged copies affects both tests.
 */
#include "model/image/ResourceLibrary.h"
#include "fuzz/FuzzSeed.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(ResourceLibrary, EncodedEntriesAreFoundByTypeWithoutCaseAndId) {
    const std::vector<BYTE> file = EncodeResourceLibrary(
        {{"BIN_PATTERN1", 280, {1, 2, 3}}, {"BIN_PATTERN1", 281, {}}, {"Other", 280, {9}}});
    ASSERT_FALSE(file.empty());
    auto lib = CResourceLibrary::FromBytes(file);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->GetCount(), 3u);
    const BYTE* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(lib->Find("bin_pattern1", 280, data, size));
    EXPECT_EQ(std::vector<BYTE>(data, data + size), (std::vector<BYTE>{1, 2, 3}));
    // An entry without data is still found: the return value tells whether it exists, the size
    // does not.
    ASSERT_TRUE(lib->Find("BIN_PATTERN1", 281, data, size));
    EXPECT_EQ(size, 0u);
    ASSERT_TRUE(lib->Find("OTHER", 280, data, size));
    EXPECT_EQ(data[0], 9);
    EXPECT_FALSE(lib->Find("BIN_PATTERN1", 282, data, size));
    // The start of a type name is not a match.
    EXPECT_FALSE(lib->Find("BIN_PATTERN", 280, data, size));

    const std::string path = GetPrivateTempPath("lib.dat");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    EXPECT_TRUE(CResourceLibrary::Load(path));
    EXPECT_FALSE(CResourceLibrary::Load(GetPrivateTempPath("none.dat")));
}

namespace {

const std::vector<BYTE> kGood = EncodeResourceLibrary({{"T", 1, {7, 7}}});

// Libraries the loader refuses, each one change from a good one.
std::vector<std::pair<const char*, std::vector<BYTE>>> MalformedLibraries() {
    // Each call copies kGood, so the changes never add up. The offsets hold only for its
    // one-letter type name: the name length is at 12, the name at 13, and the entry's 12 fixed
    // bytes at 14 to 25.
    auto patched = [&](size_t at, BYTE value) {
        std::vector<BYTE> b = kGood;
        b[at] = value;
        return b;
    };
    return {
        {"empty", {}},
        {"magic", patched(0, 'X')},
        {"version", patched(4, 2)},
        {"count past the directory", patched(8, 200)},
        {"empty type name", patched(12, 0)},
        {"type name past the end", patched(12, 80)},
        {"data past the end", patched(18, 27)},
        {"size past the end", patched(22, 3)},
        {"cut directory", std::vector<BYTE>(kGood.begin(), kGood.begin() + 20)},
    };
}

} // namespace

TEST(ResourceLibrary, MalformedFilesAreRefused) {
    // Guards the offsets patched above: header 12, name length 1, name 1, fixed fields 12 and data
    // 2 make 28 bytes.
    ASSERT_EQ(kGood.size(), 12u + 1 + 1 + 12 + 2);
    for (const auto& [name, bytes] : MalformedLibraries())
        EXPECT_FALSE(CResourceLibrary::FromBytes(bytes)) << name;
    // The encoder reports a type name it refuses, here one of no letters and one of 65, by
    // returning no bytes.
    EXPECT_TRUE(EncodeResourceLibrary({{"", 1, {}}}).empty());
    EXPECT_TRUE(EncodeResourceLibrary({{std::string(65, 'T'), 1, {}}}).empty());
}

TEST(ResourceLibraryFuzzSeeds, WriteSeeds) {
    EXPECT_TRUE(WriteFuzzSeed("resource_library", "one-entry", kGood));
    EXPECT_TRUE(WriteFuzzSeed("resource_library", "patterns",
                              EncodeResourceLibrary({{"BIN_PATTERN1", 280, {1, 2, 3}},
                                                     {"BIN_PATTERN1", 281, {}},
                                                     {"Other", 280, std::vector<BYTE>(300, 9)}})));
    // Seeds are numbered by their place in the list, so a case added in the middle renames those
    // after it.
    int n = 0;
    for (const auto& [name, bytes] : MalformedLibraries())
        EXPECT_TRUE(WriteFuzzSeed("resource_library", "malformed-" + std::to_string(n++), bytes))
            << name;
}
