/*
 * Checks how icon and cursor files are written and read, working on bytes in memory throughout.
 * The round trips save an image with its mask and compare what a load gives back, while the load
 * tests assemble files from hand-made directory entries, so that the directory and the data behind
 * it can disagree. The malformed cases start from one good entry, spoil a single property and
 * expect an error with no image left in the pack. A successful load leaves its images to the test,
 * which frees them with DestroyAllDibs before the pack is used again or dropped.
 */
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

using namespace ImageTest;

namespace {

// Entries are blue, green, red and a zero fourth byte. Blue wraps past 255 from entry 86 on (258
// becomes 2), but red equals the index, so up to 256 entries stay distinct and a wrong index shows
// as a wrong colour.
std::vector<Bgra> PaletteRamp(int count) {
    std::vector<Bgra> p;
    for (int i = 0; i < count; ++i)
        p.push_back(Bgra{BYTE(i * 3), BYTE(255 - i), BYTE(i), 0});
    return p;
}

// True marks a transparent pixel. The period of three fits neither bytes nor the 33 x 17 test
// size, so a mirrored, flipped or shifted mask does not compare equal.
bool Diagonal(int x, int y) {
    return (x + y) % 3 == 0;
}

struct IconCase {
    const char* name;
    LONG format;
    int bits;
};

class IconRoundTrip : public testing::TestWithParam<IconCase> {};

TEST_P(IconRoundTrip, ImageMaskAndDepthComeBack) {
    const IconCase& c = GetParam();
    // An odd width makes rows need padding at every depth tested below 32 bits: 33 pixels take 5
    // bytes at 1 bit, padded to 8, and 99 at 24 bits, padded to 100.
    const int w = 33, h = 17;
    DibPtr image;
    if (c.bits == 32)
        image = MakeBgra(w, h, [](int x, int y) {
            Bgra p = Pattern(x, y);
            p[3] = Diagonal(x, y) ? 0 : 200;
            return p;
        });
    else if (c.bits == 24)
        image = MakeBgr(w, h, Pattern);
    else
        image = MakeIndexed(w, h, c.bits, PaletteRamp(1 << c.bits),
                            [&](int x, int y) { return (x + 3 * y) % (1 << c.bits); });
    const DibPtr mask = MakeMask(w, h, Diagonal);
    CQelImageInfoPack pack;
    pack.m_nFormat = c.format;
    pack.m_pDib = image.get();
    // At 32 bits the transparency is already in the alpha channel, so no separate mask is handed
    // over.
    pack.m_pMask = c.bits == 32 ? nullptr : mask.get();
    // The hot spot, which only the cursor cases expect back.
    pack.m_nLeft = 8;
    pack.m_nTop = 16;
    Bytes file;
    ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
    // The pack only borrowed these images; image and mask still own them and free them.
    pack.m_pDib = pack.m_pMask = nullptr;

    CQelImageInfoPack loaded;
    // Set to a nonzero value to show that an icon leaves the word alone and a cursor replaces it
    // whole: merging 8 into 3 would give 11 in the low half.
    loaded.m_dwOption = 3; // the importer's option word
    ASSERT_EQ(LoadBytes(c.format, file, loaded), QEL_OK);
    EXPECT_EQ(loaded.m_pDib->biBitCount, c.bits);
    EXPECT_EQ(loaded.m_nWidth, w);
    EXPECT_EQ(loaded.m_nHeight, h);
    EXPECT_TRUE(SamePixels(loaded.m_pDib, image.get()));
    if (c.bits == 32) {
        EXPECT_EQ(loaded.m_pMask, nullptr); // alpha carries the transparency
    } else {
        ASSERT_NE(loaded.m_pMask, nullptr);
        EXPECT_TRUE(SamePixels(loaded.m_pMask, mask.get()));
    }
    // A cursor's hot spot comes back in the option word, x low and y high.
    EXPECT_EQ(loaded.m_dwOption, c.format == QEL_FORMAT_CUR ? (8u | (16u << 16)) : 3u);
    loaded.DestroyAllDibs();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, IconRoundTrip,
    testing::Values(IconCase{"ico1", QEL_FORMAT_ICO, 1}, IconCase{"ico4", QEL_FORMAT_ICO, 4},
                    IconCase{"ico8", QEL_FORMAT_ICO, 8}, IconCase{"ico24", QEL_FORMAT_ICO, 24},
                    IconCase{"ico32", QEL_FORMAT_ICO, 32}, IconCase{"cur8", QEL_FORMAT_CUR, 8},
                    IconCase{"cur32", QEL_FORMAT_CUR, 32}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

TEST(IconSave, LargerThanTheDirectoryCanSayAndMaskAsAlpha) {
    // A banner-sized icon: the directory's 0 means "see the image", which says 300 x 20.
    const DibPtr image = MakeBgra(300, 20, Pattern);
    const DibPtr mask = MakeMask(300, 20, [](int x, int) { return x < 10; });
    const Bytes file = SaveOne(QEL_FORMAT_ICO, image.get(), mask.get());
    ASSERT_FALSE(file.empty());
    // Byte 6 is the width in the first directory entry, right after the six-byte file header. A
    // width of 300 merely cut to a byte would read 44.
    EXPECT_EQ(file[6], 0);
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ICO, file, pack), QEL_OK);
    EXPECT_EQ(pack.m_nWidth, 300);
    // An opaque 32-bit image saved with a mask takes the mask as its alpha.
    EXPECT_EQ(PixelAt(pack.m_pDib, 5, 3)[3], 0);
    EXPECT_EQ(PixelAt(pack.m_pDib, 50, 3)[3], 255);
    pack.DestroyAllDibs();
}

TEST(IconLoad, TakesTheLargestImageByItsOwnHeader) {
    const DibPtr small8 = MakeIndexed(16, 16, 8, PaletteRamp(256), [](int x, int) { return x; });
    const DibPtr big4 = MakeIndexed(32, 32, 4, PaletteRamp(16), [](int x, int) { return x % 16; });
    const DibPtr big8 =
        MakeIndexed(32, 32, 8, PaletteRamp(256), [](int x, int) { return x + 100; });
    const DibPtr tiny = MakeBgr(8, 8, Pattern);
    // The entry with the false size comes first and the expected one last, so taking the first
    // entry, trusting the directory or keeping the first of two equal sizes would each fail.
    IconEntryFields a, b, c, liar;
    a.data = IconBitmapData(small8.get(), nullptr);
    b.data = IconBitmapData(big4.get(), nullptr);
    c.data = IconBitmapData(big8.get(), nullptr);
    liar.width = liar.height = 64; // the directory lies; the data is 8 x 8
    liar.data = IconBitmapData(tiny.get(), nullptr);
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ICO, BuildIcon(1, {liar, a, b, c}), pack), QEL_OK);
    EXPECT_EQ(pack.m_nWidth, 32);
    EXPECT_EQ(pack.m_pDib->biBitCount, 8); // same size as the 4-bit one, deeper
    // Column 3 holds 3 + 100 in the deeper image; the other indexed ones hold 3 there.
    EXPECT_EQ(IndexAt(pack.m_pDib, 3, 0), 103);
    pack.DestroyAllDibs();
}

TEST(IconLoad, PngEntries) {
    const DibPtr image = MakeBgra(48, 48, [](int x, int y) {
        return Bgra{BYTE(x), BYTE(y), 7, BYTE(x * 5)};
    });
    const DibPtr small = MakeBgr(16, 16, Pattern);
    IconEntryFields png, bmp;
    png.data = SaveOne(QEL_FORMAT_PNG, image.get());
    bmp.data = IconBitmapData(small.get(), nullptr);
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ICO, BuildIcon(1, {bmp, png}), pack), QEL_OK);
    EXPECT_TRUE(SamePixels(pack.m_pDib, image.get()));
    EXPECT_EQ(pack.m_pMask, nullptr);
    pack.DestroyAllDibs();
}

// When every alpha is zero the image would be wholly invisible, so the mask decides instead:
// columns 0 to 5 become opaque, 6 and 7 transparent, and the colours stay.
TEST(IconLoad, ThirtyTwoBitsWithoutAlphaUseTheAndMask) {
    const DibPtr image = MakeBgra(8, 4, [](int x, int) { return Bgra{1, 2, BYTE(x), 0}; });
    const DibPtr mask = MakeMask(8, 4, [](int x, int) { return x >= 6; });
    IconEntryFields e;
    e.data = IconBitmapData(image.get(), mask.get());
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ICO, BuildIcon(1, {e}), pack), QEL_OK);
    EXPECT_EQ(PixelAt(pack.m_pDib, 5, 2), (Bgra{1, 2, 5, 255}));
    EXPECT_EQ(PixelAt(pack.m_pDib, 6, 2), (Bgra{1, 2, 6, 0}));
    pack.DestroyAllDibs();

    // The AND mask may be missing altogether at 32 bits.
    const DibPtr alpha = MakeBgra(8, 4, [](int x, int) { return Bgra{1, 2, 3, BYTE(x * 30)}; });
    e.data = IconBitmapData(alpha.get(), nullptr);
    // Eight mask pixels fill one byte, padded to 4 a row, so four rows make the 16 bytes dropped
    // here.
    e.data.resize(e.data.size() - 16);
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ICO, BuildIcon(1, {e}), pack), QEL_OK);
    EXPECT_TRUE(SamePixels(pack.m_pDib, alpha.get()));
    pack.DestroyAllDibs();
}

TEST(IconLoad, AnEntrySizeRunningPastTheFileIsCut) {
    const DibPtr image = MakeIndexed(8, 8, 4, PaletteRamp(16), [](int x, int y) { return x ^ y; });
    IconEntryFields e;
    e.data = IconBitmapData(image.get(), nullptr);
    e.bytesInRes = 1 << 30;
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ICO, BuildIcon(1, {e}), pack), QEL_OK);
    EXPECT_TRUE(SamePixels(pack.m_pDib, image.get()));
    pack.DestroyAllDibs();
}

struct BadIcon {
    const char* name;
    // Called inside the test, so each file is built only when its case runs.
    Bytes (*build)();
};

// The cases below patch this by offset: a 40-byte header, 1024 bytes of palette, 64 of colour rows
// and 32 of mask. In the header the width is at byte 4, the doubled height at 8, the bit count at
// 14 and the compression at 16.
Bytes GoodEntryData() {
    const DibPtr image = MakeIndexed(8, 8, 8, PaletteRamp(256), [](int x, int) { return x; });
    return IconBitmapData(image.get(), nullptr);
}

class IconMalformed : public testing::TestWithParam<BadIcon> {};

TEST_P(IconMalformed, FailsWithoutImages) {
    CQelImageInfoPack pack;
    EXPECT_NE(LoadBytes(QEL_FORMAT_ICO, GetParam().build(), pack), QEL_OK);
    EXPECT_TRUE(HoldsNoImages(pack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconMalformed,
    testing::Values(
        BadIcon{
            "ReservedSet",
            [] {
                Bytes b = BuildIcon(1, {IconEntryFields{0, 0, 0, 1, 8, -1, -1, GoodEntryData()}});
                b[0] = 1;
                return b;
            }},
        BadIcon{"TypeThree",
                [] {
                    return BuildIcon(3, {IconEntryFields{0, 0, 0, 1, 8, -1, -1, GoodEntryData()}});
                }},
        BadIcon{"NoEntries", [] { return BuildIcon(1, {}); }},
        BadIcon{"DirectoryCut",
                [] {
                    Bytes b = BuildIcon(1, {IconEntryFields{}, IconEntryFields{}});
                    // Two entries need 6 + 2 x 16 = 38 bytes; 20 do not even complete the first,
                    // which ends at 22.
                    b.resize(20);
                    b[4] = 2;
                    return b;
                }},
        BadIcon{"OffsetPastTheFile",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    e.offset = 1 << 20;
                    return BuildIcon(1, {e});
                }},
        BadIcon{"OffsetIntoTheDirectory",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    // Offset 2 points back into the file's own six-byte header.
                    e.offset = 2;
                    return BuildIcon(1, {e});
                }},
        BadIcon{"ColourRowsCut",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    // Keeps 30 of the 64 bytes of colour rows.
                    e.data.resize(40 + 1024 + 30);
                    return BuildIcon(1, {e});
                }},
        BadIcon{"AndMaskMissingBelow32Bits",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    // Drops just the mask, 8 rows of 4 bytes. Unlike at 32 bits there is no alpha
                    // to take its place.
                    e.data.resize(e.data.size() - 32);
                    return BuildIcon(1, {e});
                }},
        BadIcon{"WidthLies",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    e.data[5] = 1; // 264 pixels wide: more rows than the data holds
                    return BuildIcon(1, {e});
                }},
        BadIcon{"BitCountLies",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    // The width has to grow too: 8 x 8 at 24 bits takes 192 bytes, which would fit
                    // if the palette were read as pixels, while 64 x 8 takes 1536, more than the
                    // 1120 after the header.
                    e.data[4] = 64; // 64 x 8 at 24 bits needs more than the data holds
                    e.data[14] = 24;
                    return BuildIcon(1, {e});
                }},
        BadIcon{"RunLengthCoded",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    e.data[16] = BI_RLE8;
                    return BuildIcon(1, {e});
                }},
        BadIcon{"HeightOfOneRow",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    // The stored height counts colour and mask rows together, 16 for this image,
                    // so 1 leaves no whole row for each.
                    e.data[8] = 1;
                    return BuildIcon(1, {e});
                }},
        BadIcon{"HugeHeader",
                [] {
                    IconEntryFields e;
                    e.data = GoodEntryData();
                    // Makes the width 0x7F7F7F, or 8355711; the top byte stays zero, so it is
                    // still positive.
                    e.data[4] = e.data[5] = e.data[6] = 0x7F;
                    return BuildIcon(1, {e});
                }},
        BadIcon{"BrokenPng",
                [] {
                    IconEntryFields e;
                    const DibPtr image = MakeBgra(8, 8, Pattern);
                    e.data = SaveOne(QEL_FORMAT_PNG, image.get());
                    // The signature survives, so the entry still looks like a PNG and the failure
                    // has to come from its missing data.
                    e.data.resize(e.data.size() / 2);
                    return BuildIcon(1, {e});
                }}),
    [](const testing::TestParamInfo<BadIcon>& info) { return std::string(info.param.name); });

} // namespace
