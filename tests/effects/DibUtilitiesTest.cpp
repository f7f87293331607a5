/*
 * These tests check the bitmap helpers that the effects share: allocating a DIB as one block,
 * finding its pixels, filling it with one colour, copying a cut rectangle and mixing colours by
 * alpha. A block holds the header, then an optional palette, then the rows, and tests that create
 * one take ownership at once through Block. Offsets are measured from the start of the header, so
 * header size, masks and palette all count. The last two tests need an effect object only to call
 * the helpers on it.
 */
#include "EffectImage.h"
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QelImgEffectLib;
using effects_test::Pattern;
using effects_test::TestDib;

namespace {

// The helpers hand out arrays of bytes, so the default deleter of unique_ptr, a plain delete,
// would not match.
struct BlockDeleter {
    void operator()(unsigned char* p) const { delete[] p; }
};
using Block = std::unique_ptr<unsigned char, BlockDeleter>;

// A view of the start of the block; Block keeps ownership, so the pointer must not outlive it.
BITMAPINFOHEADER* Header(const Block& b) {
    return reinterpret_cast<BITMAPINFOHEADER*>(b.get());
}

} // namespace

TEST(DibUtilities, CreateDibImageSizesPaletteAndHeader) {
    struct Case {
        int width, height, bits, used;
        size_t paletteBytes;
        DWORD clrUsed;
        size_t rowBytes;
    };
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16, and 33 pixels
    // of 1 bit take 8. With 0 colours used, 8 bits give a full palette of 256 x 4 = 1024 bytes.
    // Above 8 bits the requested 16 colours are dropped, and an image of 0 x 0 still gets its
    // header.
    const Case cases[] = {
        {5, 3, 8, 0, 1024, 0, 8}, {5, 3, 8, 16, 64, 16, 8}, {5, 3, 24, 16, 0, 0, 16},
        {5, 3, 1, 0, 8, 0, 4},    {33, 2, 1, 0, 8, 0, 8},   {3, 7, 32, 0, 0, 0, 12},
        {2, 2, 4, 0, 64, 0, 4},   {0, 0, 32, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << "x" << c.bits << " used " << c.used);
        Block block(CGeneralEffect::CreateDibImage(c.width, c.height, c.bits, c.used));
        ASSERT_TRUE(block);
        const BITMAPINFOHEADER* h = Header(block);
        EXPECT_EQ(h->biSize, 40u);
        EXPECT_EQ(h->biWidth, c.width);
        EXPECT_EQ(h->biHeight, c.height);
        EXPECT_EQ(h->biPlanes, 1);
        EXPECT_EQ(h->biBitCount, c.bits);
        EXPECT_EQ(h->biClrUsed, c.clrUsed);
        EXPECT_EQ(h->biCompression, 0u);
        EXPECT_EQ(h->biSizeImage, 0u);
        EXPECT_EQ(CGeneralEffect::GetDibImageBits(Header(block)) - block.get(),
                  std::ptrdiff_t(40 + c.paletteBytes));
        // Everything after the header is zero (ASan would catch a short block).
        const size_t total = 40 + c.paletteBytes + c.rowBytes * size_t(c.height);
        for (size_t i = 40; i < total; ++i)
            ASSERT_EQ(block.get()[i], 0) << "byte " << i;
    }
}

// Besides negative sizes and a depth of 0, this covers products beyond 32 bits: a row of 2^30
// pixels is already 2^32 bytes. The last case asks for about 8 GB of palette, though 8-bit pixels
// can index only 256 entries.
TEST(DibUtilities, CreateDibImageRefusesImpossibleSizes) {
    EXPECT_EQ(CGeneralEffect::CreateDibImage(-1, 5, 32, 0), nullptr);
    EXPECT_EQ(CGeneralEffect::CreateDibImage(5, -1, 32, 0), nullptr);
    EXPECT_EQ(CGeneralEffect::CreateDibImage(5, 5, 0, 0), nullptr);
    EXPECT_EQ(CGeneralEffect::CreateDibImage(1 << 30, 1 << 30, 32, 0), nullptr);
    EXPECT_EQ(CGeneralEffect::CreateDibImage(4, 4, 8, 0x7FFFFFFF), nullptr);
}

TEST(DibUtilities, GetDibImageBitsSkipsMasksAndPalette) {
    // Zeroed so that biClrUsed is 0, which stands for the full palette of the bit depth until it
    // is set to 3 below.
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biBitCount = 32;
    h.biCompression = BI_BITFIELDS;
    auto* base = reinterpret_cast<unsigned char*>(&h);
    // Three 4-byte colour masks follow the header: 40 + 12. The pointer leads past this lone
    // header, so it is only compared and not read.
    EXPECT_EQ(CGeneralEffect::GetDibImageBits(&h) - base, 52);
    h.biCompression = BI_RGB;
    h.biBitCount = 4;
    EXPECT_EQ(CGeneralEffect::GetDibImageBits(&h) - base, 40 + 64);
    h.biClrUsed = 3;
    EXPECT_EQ(CGeneralEffect::GetDibImageBits(&h) - base, 40 + 12);
    h.biSize = 108; // a longer header version counts too
    EXPECT_EQ(CGeneralEffect::GetDibImageBits(&h) - base, 108 + 12);
}

TEST(DibUtilities, CreateSimple32BitsDIBFillsEveryPixel) {
    Block block(reinterpret_cast<unsigned char*>(
        CGeneralEffect::CreateSimple32BitsDIB(2, 2, 0x0000FF, 128)));
    ASSERT_TRUE(block);
    const unsigned char* bits = CGeneralEffect::GetDibImageBits(Header(block));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bits[4 * i + 0], 0);   // blue: bits 16-23 of the COLORREF
        EXPECT_EQ(bits[4 * i + 1], 0);   // green
        EXPECT_EQ(bits[4 * i + 2], 255); // red: bits 0-7
        EXPECT_EQ(bits[4 * i + 3], 128);
    }
    Block odd(reinterpret_cast<unsigned char*>(
        CGeneralEffect::CreateSimple32BitsDIB(3, 5, RGB(1, 2, 3), 4)));
    const unsigned char* p = CGeneralEffect::GetDibImageBits(Header(odd));
    // Rows of 32-bit pixels have no padding, so all 15 can be walked as one run. Blue comes first
    // in memory, so RGB(1, 2, 3) with alpha 4 reads as 3, 2, 1, 4.
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ((p[4 * i] << 24) | (p[4 * i + 1] << 16) | (p[4 * i + 2] << 8) | p[4 * i + 3],
                  0x03020104);
}

TEST(DibUtilities, Copy32BitsBlockCutsToBothImages) {
    // One x, y serves both images, counted from the top left. A negative start also uses up size:
    // x = -2 with width 4 leaves columns 0 and 1.
    struct Case {
        int x, y, w, h;
        int left, top, right, bottom; // expected copied rectangle, exclusive; empty when equal
    };
    // Source 6 x 5, destination 5 x 4.
    const Case cases[] = {
        {1, 1, 2, 2, 1, 1, 3, 3},                        // inside
        {-2, -1, 4, 3, 0, 0, 2, 2},                      // partly left of and above the images
        {3, 2, 10, 10, 3, 2, 5, 4},                      // cut by the smaller destination
        {-5, 0, 3, 3, 0, 0, 0, 0},                       // wholly left
        {0, 4, 3, 3, 0, 0, 0, 0},                        // below the destination
        {1, 1, 0, 3, 0, 0, 0, 0},                        // no width
        {1, 1, 3, -1, 0, 0, 0, 0},                       // no height
        {-2147483647 - 1, 0, 2147483647, 2, 0, 0, 0, 0}, // extreme values do not overflow
        {2, 1, 2147483647, 1, 2, 1, 5, 2},
    };
    CGrayEffect effect;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        TestDib src = Pattern(6, 5);
        // The fill has alpha 0x12 while the pattern is opaque, so an untouched pixel cannot pass
        // for a copied one.
        TestDib dst(5, 4, 0x12345678);
        effect.Copy32BitsBlock(dst.get(), src.get(), c.x, c.y, c.w, c.h);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(dst.At(x, y), inside ? src.At(x, y) : 0x12345678u)
                    << "at " << x << "," << y;
            }
    }
}

// CalcuRGBValue takes the back alpha, front alpha, back value, front value and result alpha, in
// that order.
TEST(DibUtilities, OpacityAndChannelCompositing) {
    CGrayEffect e;
    EXPECT_EQ(e.CalcuOpacity(0, 0), 0);
    EXPECT_EQ(e.CalcuOpacity(255, 0), 255);
    EXPECT_EQ(e.CalcuOpacity(255, 77), 255);
    EXPECT_EQ(e.CalcuOpacity(0, 200), 200);
    EXPECT_EQ(e.CalcuOpacity(128, 128), 255 - (127 * 127) / 255); // 192
    // Result alpha 0: the undivided sum, cut to 255.
    EXPECT_EQ(e.CalcuRGBValue(0, 0, 10, 10, 0), 0);
    EXPECT_EQ(e.CalcuRGBValue(0, 2, 0, 100, 0), 200);
    EXPECT_EQ(e.CalcuRGBValue(0, 3, 0, 100, 0), 255);
    // An opaque front wins; a clear front leaves the back.
    EXPECT_EQ(e.CalcuRGBValue(255, 255, 10, 200, 255), 200);
    EXPECT_EQ(e.CalcuRGBValue(255, 0, 10, 200, 255), 10);
    // Half over half: t = (100 x 127 x 128) / 255 + 50 x 128 = 6375 + 6400, over 192.
    EXPECT_EQ(e.CalcuRGBValue(128, 128, 100, 50, e.CalcuOpacity(128, 128)), (6375 + 6400) / 192);
}
