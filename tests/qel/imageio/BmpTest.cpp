/*
 * Builds small BMP files in memory from a BmpFields description, loads them and compares pixels,
 * palette indices and result codes with values worked out by hand. A description can be altered
 * and loaded again within one test, so neighbouring cases differ only in the fields set between
 * them. Malformed files come from a table whose entries spoil a valid image; the load must then
 * fail and leave the pack empty. Saving is checked through the header bytes and by loading the
 * result back.
 */
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

using namespace ImageTest;

namespace {

const std::vector<Bgra> kGrey4 = {
    {0, 0, 0, 0}, {85, 85, 85, 0}, {170, 170, 170, 0}, {255, 255, 255, 0}};

// The images are freed in the destructor, so an ASSERT that leaves a test early still releases
// them. The pointer from dib() is good only while this object lives.
struct Loaded {
    CQelImageInfoPack pack;
    QELRESULT result;
    explicit Loaded(const Bytes& file) { result = LoadBytes(QEL_FORMAT_BMP, file, pack); }
    ~Loaded() { pack.DestroyAllDibs(); }
    const BITMAPINFOHEADER* dib() const { return pack.m_pDib; }
};

TEST(BmpLoad, TwentyFourBitRowsArePaddedAndBottomUp) {
    BmpFields s;
    s.width = 2;
    s.height = 2;
    // Bottom row first, each padded to 8 bytes.
    s.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    // Two pixels take 6 bytes, so a stored row is 8 long. PixelAt counts y from the top: the first
    // stored row comes out at y = 1, the second, with 10, 11, 12, at y = 0.
    Loaded l(BuildBmp(s));
    ASSERT_EQ(l.result, QEL_OK);
    EXPECT_EQ(l.dib()->biBitCount, 24);
    EXPECT_EQ(PixelAt(l.dib(), 0, 1), (Bgra{1, 2, 3, 255}));
    EXPECT_EQ(PixelAt(l.dib(), 1, 0), (Bgra{10, 11, 12, 255}));
    EXPECT_EQ(l.pack.m_nFrameCount, 1);
    EXPECT_EQ(l.pack.m_nKind, 0);

    s.height = -2; // top-down
    Loaded t(BuildBmp(s));
    ASSERT_EQ(t.result, QEL_OK);
    EXPECT_EQ(PixelAt(t.dib(), 0, 0), (Bgra{1, 2, 3, 255}));
}

TEST(BmpLoad, PaletteDepthsKeepTheirIndicesAndShortPalettesArePadded) {
    BmpFields s;
    s.width = 3;
    s.height = 1;
    s.bits = 4;
    s.colorsUsed = 3;
    s.palette = {kGrey4[0], kGrey4[1], kGrey4[2]};
    s.pixels = {0x12, 0x50, 0, 0}; // indices 1, 2, 5: the last is past the palette
    Loaded l(BuildBmp(s));
    ASSERT_EQ(l.result, QEL_OK);
    EXPECT_EQ(l.dib()->biBitCount, 4);
    EXPECT_EQ(l.dib()->biClrUsed, 16u); // every index the depth can hold has an entry
    // The file defines entries 0 to 2 only. Index 5 must survive unchanged, and the entry added
    // for it is opaque black, so a lookup stays inside the palette.
    EXPECT_EQ(IndexAt(l.dib(), 2, 0), 5);
    EXPECT_EQ(PixelAt(l.dib(), 1, 0), (Bgra{170, 170, 170, 255}));
    EXPECT_EQ(PixelAt(l.dib(), 2, 0), (Bgra{0, 0, 0, 255}));

    BmpFields core; // OS/2 header, palette of three-byte entries
    core.headerSize = 12;
    core.width = 2;
    core.height = 1;
    core.bits = 1;
    core.palette = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // The top bit is the leftmost pixel: 0x40 is 01000000, so pixel 0 has index 0 and pixel 1 has
    // index 1.
    core.pixels = {0x40, 0, 0, 0};
    Loaded c(BuildBmp(core));
    ASSERT_EQ(c.result, QEL_OK);
    EXPECT_EQ(PixelAt(c.dib(), 0, 0), (Bgra{1, 2, 3, 255}));
    EXPECT_EQ(PixelAt(c.dib(), 1, 0), (Bgra{4, 5, 6, 255}));
}

TEST(BmpLoad, SixteenBitsAndBitFields) {
    BmpFields s;
    s.width = 2;
    s.height = 1;
    s.bits = 16;
    s.pixels = {0x00, 0x7C, 0x1F, 0x00}; // 5-5-5: pure red, pure blue
    Loaded l(BuildBmp(s));
    ASSERT_EQ(l.result, QEL_OK);
    EXPECT_EQ(l.dib()->biBitCount, 24);
    // Bgra lists blue first, so red is the third value. Full five-bit strength, 31, must widen to
    // 255; a shift left by three would stop at 248.
    EXPECT_EQ(PixelAt(l.dib(), 0, 0), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(l.dib(), 1, 0), (Bgra{255, 0, 0, 255}));

    s.compression = BI_BITFIELDS;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // The word 0x07E0 fills the six green bits. Read as 5-5-5 it would also set the lowest red
    // bit, so ignoring the masks fails the check.
    s.pixels = {0xE0, 0x07, 0x00, 0x00}; // 5-6-5: pure green, black
    Loaded m(BuildBmp(s));
    ASSERT_EQ(m.result, QEL_OK);
    EXPECT_EQ(PixelAt(m.dib(), 0, 0), (Bgra{0, 255, 0, 255}));
}

TEST(BmpLoad, ThirtyTwoBitAlpha) {
    BmpFields s;
    s.width = 2;
    s.height = 1;
    s.bits = 32;
    s.pixels = {1, 2, 3, 0, 4, 5, 6, 0};
    Loaded zero(BuildBmp(s)); // all-zero fourth bytes: padding, not transparency
    ASSERT_EQ(zero.result, QEL_OK);
    EXPECT_EQ(zero.dib()->biBitCount, 32);
    EXPECT_EQ(PixelAt(zero.dib(), 1, 0), (Bgra{4, 5, 6, 255}));

    // One non-zero fourth byte makes alpha count for the whole image: pixel 0, whose own byte is
    // still 0, turns from opaque to fully transparent.
    s.pixels[7] = 128;
    Loaded some(BuildBmp(s));
    EXPECT_EQ(PixelAt(some.dib(), 0, 0), (Bgra{1, 2, 3, 0}));
    EXPECT_EQ(PixelAt(some.dib(), 1, 0), (Bgra{4, 5, 6, 128}));

    s.pixels[7] = 0; // a version 4 header naming an alpha mask: zero alpha is meant
    s.headerSize = 108;
    s.compression = BI_BITFIELDS;
    s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    Loaded v4(BuildBmp(s));
    ASSERT_EQ(v4.result, QEL_OK);
    EXPECT_EQ(PixelAt(v4.dib(), 1, 0), (Bgra{4, 5, 6, 0}));

    s.headerSize = 40; // bit fields without alpha: a 24-bit image
    s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    Loaded rgb(BuildBmp(s));
    ASSERT_EQ(rgb.result, QEL_OK);
    EXPECT_EQ(rgb.dib()->biBitCount, 24);
    EXPECT_EQ(PixelAt(rgb.dib(), 1, 0), (Bgra{4, 5, 6, 255}));
}

TEST(BmpLoad, PixelOffsetFromTheFileHeader) {
    BmpFields s;
    s.width = 1;
    s.height = 1;
    s.pixels = {0xEE, 0xEE, 9, 8, 7, 0}; // two bytes of gap before the pixel
    s.offBits = 14 + 40 + 2;
    // The headers end at byte 54 and the pixels start at 56. Ignoring the offset would give 0xEE,
    // 0xEE, 9 as the pixel.
    Loaded l(BuildBmp(s));
    ASSERT_EQ(l.result, QEL_OK);
    EXPECT_EQ(PixelAt(l.dib(), 0, 0), (Bgra{9, 8, 7, 255}));

    s.pixels = {9, 8, 7, 0};
    s.offBits = 5000; // past the end: the pixels follow the headers
    Loaded past(BuildBmp(s));
    ASSERT_EQ(past.result, QEL_OK);
    EXPECT_EQ(PixelAt(past.dib(), 0, 0), (Bgra{9, 8, 7, 255}));
}

TEST(BmpLoad, Rle8RunsAbsoluteGroupsDeltasAndClipping) {
    BmpFields s;
    s.width = 4;
    s.height = 3;
    s.bits = 8;
    s.compression = BI_RLE8;
    s.colorsUsed = 16;
    s.palette.assign(16, Bgra{0, 0, 0, 0});
    s.pixels = {3,   5,                 // bottom row: 5 5 5
                0,   3, 1,   2,   3, 0, // absolute 1 2 3, cut after one pixel at the row's end
                255, 4,                 // a run far past the row: cut
                0,   0,                 // end of line
                0,   2, 1,   1,         // delta: one right, one up (to the top row)
                2,   9,                 // 9 9
                0,   2, 200, 200,       // a delta out of the image
                7,   7,                 // drawn nowhere
                0,   1};                // end of bitmap
    // Pixels the stream skips keep index 0. The end of line moves from the bottom row to x = 0, y
    // = 1, and the delta from there to x = 1, y = 0, where the two 9s go. Bytes clipped at the
    // row's end must still be consumed, with the pad byte after the odd absolute group, or the
    // next pair would be read out of step.
    Loaded l(BuildBmp(s));
    ASSERT_EQ(l.result, QEL_OK);
    const int expect[3][4] = {{0, 9, 9, 0}, {0, 0, 0, 0}, {5, 5, 5, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(IndexAt(l.dib(), x, y), expect[y][x]) << x << "," << y;
}

TEST(BmpLoad, Rle4NibblesAndAbsoluteGroups) {
    BmpFields s;
    s.width = 5;
    s.height = 2;
    s.bits = 4;
    s.compression = BI_RLE4;
    s.palette.assign(16, Bgra{0, 0, 0, 0});
    // The run of 5 alternates the nibbles of 0x12 into 1 2 1 2 1 on the bottom row. The three
    // absolute nibbles 3, 4, 5 fill two bytes, already an even number, so no pad byte comes before
    // the end mark.
    s.pixels = {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1};
    Loaded l(BuildBmp(s));
    ASSERT_EQ(l.result, QEL_OK);
    const int expect[2][5] = {{3, 4, 5, 0, 0}, {1, 2, 1, 2, 1}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(IndexAt(l.dib(), x, y), expect[y][x]) << x << "," << y;
}

// One way to break a valid image. The lambdas capture nothing, which lets them convert to a plain
// function pointer. The name becomes part of the gtest test name, so it must be unique and a valid
// identifier part.
struct BadBmp {
    const char* name;
    QELRESULT expected;
    void (*spoil)(BmpFields&);
};

class BmpMalformed : public testing::TestWithParam<BadBmp> {};

TEST_P(BmpMalformed, FailsWithoutImages) {
    BmpFields s;
    s.width = 4;
    s.height = 4;
    s.bits = 8;
    s.palette = std::vector<Bgra>(256, Bgra{1, 2, 3, 0});
    s.pixels.assign(16, 1);
    GetParam().spoil(s);
    CQelImageInfoPack pack;
    EXPECT_EQ(LoadBytes(QEL_FORMAT_BMP, BuildBmp(s), pack), GetParam().expected);
    EXPECT_TRUE(HoldsNoImages(pack));
}

// Malformed and too large are told apart: 16385 is a well-formed width just over the limit, and
// INT32_MIN is a top-down height whose positive value does not fit in 32 bits. Likewise
// compression 4, embedded JPEG, is known but unsupported, while 9 counts as malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpMalformed,
    testing::Values(
        BadBmp{"TruncatedPixels", QEL_E_BADFORMAT, [](BmpFields& s) { s.pixels.resize(11); }},
        BadBmp{"ZeroWidth", QEL_E_BADFORMAT, [](BmpFields& s) { s.width = 0; }},
        BadBmp{"ZeroHeight", QEL_E_BADFORMAT, [](BmpFields& s) { s.height = 0; }},
        BadBmp{"NegativeWidth", QEL_E_BADFORMAT, [](BmpFields& s) { s.width = -4; }},
        BadBmp{"MinimumHeight", QEL_E_TOOLARGE, [](BmpFields& s) { s.height = INT32_MIN; }},
        BadBmp{"HugeDimensions", QEL_E_TOOLARGE, [](BmpFields& s) { s.width = s.height = 100000; }},
        BadBmp{"WiderThanTheCap", QEL_E_TOOLARGE, [](BmpFields& s) { s.width = 16385; }},
        BadBmp{"BitCount7", QEL_E_BADFORMAT, [](BmpFields& s) { s.bits = 7; }},
        BadBmp{"MoreColoursThanTheDepth", QEL_E_BADFORMAT,
               [](BmpFields& s) { s.colorsUsed = 300; }},
        BadBmp{"PalettePastTheFile", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   // Ten entries and no pixels leave 40 bytes after the header, where the full
                   // palette of an 8-bit image takes 1024.
                   s.palette.resize(10);
                   s.pixels.clear();
               }},
        BadBmp{"ZeroMask", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.bits = 16;
                   s.compression = BI_BITFIELDS;
                   s.masks = {0xF800, 0, 0x1F};
                   s.palette.clear();
                   s.pixels.assign(32, 0);
               }},
        BadBmp{"OverlappingMasks", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.bits = 32;
                   s.compression = BI_BITFIELDS;
                   // Red and green share bit 16: 0xFF0000 & 0x01FF00 is 0x010000.
                   s.masks = {0xFF0000, 0x01FF00, 0xFF};
                   s.palette.clear();
                   s.pixels.assign(64, 0);
               }},
        BadBmp{"MaskWiderThanThePixel", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.bits = 16;
                   s.compression = BI_BITFIELDS;
                   s.masks = {0xF0000, 0x07E0, 0x1F};
                   s.palette.clear();
                   s.pixels.assign(32, 0);
               }},
        BadBmp{"SplitMask", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.bits = 16;
                   s.compression = BI_BITFIELDS;
                   // Red takes bits 12 to 15 and bit 0. Blue leaves bit 0 out so the masks do not
                   // overlap, and the gap inside red is the only fault.
                   s.masks = {0xF001, 0x07E0, 0x1E};
                   s.palette.clear();
                   s.pixels.assign(32, 0);
               }},
        BadBmp{"Rle8At24Bits", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.bits = 24;
                   s.compression = BI_RLE8;
                   s.palette.clear();
               }},
        BadBmp{"RleTopDown", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.compression = BI_RLE8;
                   s.height = -4;
                   // The stream is complete, a run and the end mark, so the negative height alone
                   // must cause the failure.
                   s.pixels = {4, 1, 0, 1};
               }},
        BadBmp{"RleWithoutEnd", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.compression = BI_RLE8;
                   s.pixels = {4, 1, 0, 0, 4, 1};
               }},
        BadBmp{"RleCutInAnAbsoluteGroup", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.compression = BI_RLE8;
                   // The group announces nine bytes and the file holds three.
                   s.pixels = {0, 9, 1, 2, 3};
               }},
        BadBmp{"RleCutInADelta", QEL_E_BADFORMAT,
               [](BmpFields& s) {
                   s.compression = BI_RLE8;
                   s.pixels = {0, 2, 1};
               }},
        BadBmp{"UnknownHeaderSize", QEL_E_BADFORMAT, [](BmpFields& s) { s.headerSize = 20; }},
        BadBmp{"EmbeddedJpeg", QEL_E_UNSUPPORTED, [](BmpFields& s) { s.compression = 4; }},
        BadBmp{"UnknownCompression", QEL_E_BADFORMAT, [](BmpFields& s) { s.compression = 9; }}),
    [](const testing::TestParamInfo<BadBmp>& info) { return std::string(info.param.name); });

TEST(BmpLoad, NotABitmap) {
    CQelImageInfoPack pack;
    EXPECT_EQ(LoadBytes(QEL_FORMAT_BMP, Bytes{'G', 'I', 'F', '8', '9', 'a'}, pack),
              QEL_E_BADFORMAT);
    EXPECT_EQ(LoadBytes(QEL_FORMAT_BMP, Bytes{}, pack), QEL_E_BADFORMAT);
    EXPECT_TRUE(HoldsNoImages(pack));
}

TEST(BmpSave, TransparentThirtyTwoBitsGetAVersion4Header) {
    const DibPtr clear = MakeBgra(3, 2, [](int x, int) { return Bgra{9, 8, 7, BYTE(x * 100)}; });
    const Bytes file = SaveOne(QEL_FORMAT_BMP, clear.get());
    ASSERT_GT(file.size(), 18u);
    EXPECT_EQ(file[14], 108); // header size
    const DibPtr opaque = MakeBgra(3, 2, Pattern);
    const Bytes plain = SaveOne(QEL_FORMAT_BMP, opaque.get());
    EXPECT_EQ(plain[14], 40);

    // A fully transparent image stays fully transparent.
    const DibPtr none = MakeBgra(3, 2, [](int, int) { return Bgra{1, 2, 3, 0}; });
    CQelImageInfoPack pack;
    // The alpha mask of the version 4 header is what preserves the zeros: under a plain header,
    // all-zero fourth bytes load as padding, with alpha 255.
    ASSERT_EQ(LoadBytes(QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, none.get()), pack), QEL_OK);
    EXPECT_EQ(PixelAt(pack.m_pDib, 2, 1), (Bgra{1, 2, 3, 0}));
    pack.DestroyAllDibs();
}

} // namespace
