// The packs the generator draws at build time, read back as the program reads them.
#include "model/image/ImagePacks.h"
#include "model/image/ResourceImages.h"
#include "model/image/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <map>

// Walks each pack's whole number range, gaps included: a number inside the range that the pack
// does not hold must give no source.
TEST(BuiltinPacks, EveryPictureLoadsByNumberAtItsSize) {
    auto library = CResourceLibrary::Load(std::string(VANTORA_BINARY_DIR) + "/res/" +
                                          kResourceLibraryFileName);
    ASSERT_TRUE(library) << "the build makes res/" << kResourceLibraryFileName;
    EXPECT_EQ(library->GetCount(), 251u);
    // Sources are made from the installed library, which is passed as a plain pointer. The local
    // variable still owns it, so the pointer is cleared below before the library is freed.
    SetResourceLibrary(library.get());

    // Largest picture of each pack: its preview cell, or the banner for backgrounds.
    const std::map<std::string, std::pair<int, int>> bounds = {
        {"BIN_PATTERN1", {64, 64}},    {"BIN_PATTERN2", {25, 25}},
        {"BIN_TEXTURES1", {128, 128}}, {"BIN_TEXTURES2", {128, 128}},
        {"BIN_BACKGROUND", {468, 60}}, {"BIN_BACKGROUND2", {468, 60}},
    };
    for (const ImagePackInfo& pack : kImagePacks)
        for (int32_t n = pack.first; n <= pack.last; ++n) {
            CResImageSource* source = CreateResImageSource(n);
            if (!PackHolds(pack, n)) {
                EXPECT_EQ(source, nullptr) << n;
                continue;
            }
            ASSERT_TRUE(source) << n;
            // A new source starts with a count of 0; this reference and the Release below make the
            // pair that frees it.
            source->AddRef();
            const BITMAPINFOHEADER* image = source->GetImage();
            ASSERT_TRUE(image) << n;
            EXPECT_EQ(image->biBitCount, 32) << n;
            const auto [w, h] = bounds.at(pack.name);
            // A prefix match, so both background packs take this branch and need the exact banner
            // size. Patterns and textures may be smaller than their bounds, but at least 16 wide.
            if (std::string(pack.name).rfind("BIN_BACKGROUND", 0) == 0) {
                EXPECT_EQ(image->biWidth, w) << n;
                EXPECT_EQ(image->biHeight, h) << n;
            } else {
                EXPECT_LE(image->biWidth, w) << n;
                EXPECT_LE(image->biHeight, h) << n;
                EXPECT_GE(image->biWidth, 16) << n;
            }
            source->Release();
        }
    SetResourceLibrary(nullptr);
}
