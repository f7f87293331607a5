/*
 * Checks how picture numbers map to packs, pack names to file names and background sheets to their
 * numbers, and how a source list tells its sources apart. The number tests work at the edges of
 * the ranges and at the gaps inside them, where an error by one would show. The list test hands
 * newly made sources to the list, whose references keep them alive while the lookups run.
 */
#include "model/image/ImagePacks.h"
#include "model/image/ImageSourceList.h"

#include <gtest/gtest.h>

TEST(ImagePacks, NumbersFindTheirPack) {
    // Every pack appears with its first and last number. 195 and 203 lie inside a range without
    // belonging to the pack, so comparing with first and last alone would give the wrong name.
    const struct {
        int32_t number;
        const char* pack;
    } cases[] = {
        {280, "BIN_PATTERN1"},
        {325, "BIN_PATTERN1"},
        {326, "BIN_PATTERN2"},
        {355, "BIN_PATTERN2"},
        {200, "BIN_TEXTURES1"},
        {202, "BIN_TEXTURES1"},
        {203, ""},
        {204, "BIN_TEXTURES1"},
        {247, "BIN_TEXTURES1"},
        {248, "BIN_TEXTURES2"},
        {279, "BIN_TEXTURES2"},
        {152, "BIN_BACKGROUND"},
        {194, "BIN_BACKGROUND"},
        {195, ""},
        {197, "BIN_BACKGROUND"},
        {198, ""},
        {356, "BIN_BACKGROUND2"},
        {406, "BIN_BACKGROUND2"},
        {407, ""},
        {151, ""},
        {0, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetImagePackName(c.number), c.pack) << c.number;

    // PackHolds adds 1 for each number held: 46 + 30 for the patterns, 47 + 32 for the textures,
    // 45 + 51 for the backgrounds, 251 in all.
    int total = 0;
    for (const ImagePackInfo& pack : kImagePacks)
        for (int32_t n = pack.first; n <= pack.last; ++n)
            total += PackHolds(pack, n);
    EXPECT_EQ(total, 251);
}

TEST(ImagePacks, FileNamesAndBackgroundSheets) {
    EXPECT_EQ(GetImagePackFileName("BIN_PATTERN1"), "pattern001.jpg");
    EXPECT_EQ(GetImagePackFileName("BIN_PATTERN2"), "pattern002.bmp");
    EXPECT_EQ(GetImagePackFileName("BIN_TEXTURES1"), "texture001.jpg");
    EXPECT_EQ(GetImagePackFileName("BIN_TEXTURES2"), "texture002.jpg");
    EXPECT_EQ(GetImagePackFileName("BIN_BACKGROUND"), "background001.jpg");
    EXPECT_EQ(GetImagePackFileName("BIN_BACKGROUND2"), "background002.jpg");
    EXPECT_EQ(GetImagePackFileName("BIN_BACKGROUND3"), "");
    EXPECT_EQ(GetImagePackFileName(""), "");

    EXPECT_EQ(GetBackgroundSheet(160), 0);
    EXPECT_EQ(GetBackgroundSheet(400), 1);
    // 250 is a texture and 195 a gap in the first background pack; both give -1, not a sheet.
    EXPECT_EQ(GetBackgroundSheet(250), -1);
    EXPECT_EQ(GetBackgroundSheet(195), -1);
}

TEST(ImageSourceList, FindsByKindAndKey) {
    CImageSourceList list;
    auto* file = new CFileImageSource(1000, 77, "/pics/a.png");
    auto* builtin = new CResImageSource(300);
    auto* pair = new CResImageSource(5, -1);
    EXPECT_TRUE(list.AddUnique(file));
    EXPECT_TRUE(list.AddUnique(builtin));
    EXPECT_TRUE(list.AddUnique(pair));
    // The refused second add must not take another reference, which the count of 1 confirms.
    EXPECT_FALSE(list.AddUnique(file));
    EXPECT_EQ(file->GetRefCount(), 1);

    EXPECT_EQ(list.FindFile(1000, 77, "/pics/a.png"), file);
    EXPECT_EQ(list.FindFile(1001, 77, "/pics/a.png"), nullptr) << "a changed time is another file";
    EXPECT_EQ(list.FindFile(1000, 78, "/pics/a.png"), nullptr);
    EXPECT_EQ(list.FindFile(1000, 77, "/pics/A.png"), nullptr) << "paths compare with case";
    EXPECT_EQ(list.FindResource(300), builtin);
    EXPECT_EQ(list.FindResource(5), nullptr) << "a pair is not a built-in image";
    EXPECT_EQ(list.FindPair(5, -1), pair);
    // Built-in images and pairs are separate kinds: 300 is listed, yet not as a pair, even with -1
    // as the second number.
    EXPECT_EQ(list.FindPair(300, -1), nullptr);
}

TEST(ImagePacks, BackgroundSheetsListTheirImagesInOrder) {
    const std::vector<int32_t> first = GetBackgroundSheetIds(0);
    // The range 152 to 197 has 46 numbers, less the missing 195. Index 42 is 152 + 42 = 194, and
    // from index 43 on the numbers are one higher than the index suggests.
    ASSERT_EQ(first.size(), 45u);
    EXPECT_EQ(first.front(), 152);
    EXPECT_EQ(first[42], 194);
    EXPECT_EQ(first[43], 196) << "195 is not in the pack";
    EXPECT_EQ(first.back(), 197);
    const std::vector<int32_t> second = GetBackgroundSheetIds(1);
    ASSERT_EQ(second.size(), 51u);
    EXPECT_EQ(second.front(), 356);
    EXPECT_EQ(second.back(), 406);
    EXPECT_TRUE(GetBackgroundSheetIds(2).empty());
    EXPECT_TRUE(GetBackgroundSheetIds(-1).empty());
    EXPECT_EQ(GetBackgroundSheetPackName(0), "BIN_BACKGROUND");
    EXPECT_EQ(GetBackgroundSheetPackName(1), "BIN_BACKGROUND2");
    EXPECT_EQ(GetBackgroundSheetPackName(2), "");
}
