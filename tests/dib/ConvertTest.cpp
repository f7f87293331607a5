/*
 * Converts one small image per supported pixel format to 32 bits and compares the pixels, from the
 * top, with values worked out by hand. Sources() supplies the table, Build() turns an entry into a
 * DIB, and the tests pass that to ConvertTo32BitDib with or without a mask. Expected colours are
 * stored opaque, so the mask test derives its own by clearing alpha. The last test damages one
 * header field or mask property at a time and expects null.
 */
#include "DibTestUtil.h"
#include "dib/Compositing.h"

#include <gtest/gtest.h>

namespace {

// Rows hold only meaningful bytes. The palette length becomes the colour count passed to
// CreateDibImage, so a table entry may deliberately hold pixel indexes beyond it.
struct Source {
    const char* name;
    int width, bits;
    DWORD compression;
    std::vector<RGBQUAD> palette;        // stored as biClrUsed entries
    std::vector<DWORD> masks;            // red, green, blue for BI_BITFIELDS
    std::vector<std::vector<BYTE>> rows; // from the top, unpadded
    std::vector<uint32_t> want;          // 0xAARRGGBB, alpha 255 without a mask
};

DibPtr Build(const Source& s) {
    const int h = int(s.rows.size());
    DibPtr dib(CreateDibImage(s.width, h, s.bits, int(s.palette.size())));
    dib->biCompression = s.compression;
    // First byte after the 40-byte header, where the palette goes in the formats without masks.
    BYTE* after = reinterpret_cast<BYTE*>(dib.get()) + 40;
    // The compression is set before the size is taken, because GetDibTotalSize adds the 12 mask
    // bytes only for BI_BITFIELDS. A 5-pixel, 16-bit row needs 10 bytes, padded to 12, so the
    // block grows from 52 to 64.
    if (s.compression == BI_BITFIELDS) {
        // Room for the masks: rebuild the block one mask block larger.
        const size_t size = GetDibTotalSize(dib.get());
        BYTE* block = new BYTE[size]();
        std::memcpy(block, dib.get(), 40);
        // The reset releases the old block, so its header must be copied first and the pointer to
        // the data after it moved to the new one.
        dib.reset(reinterpret_cast<BITMAPINFOHEADER*>(block));
        after = block + 40;
        std::memcpy(after, s.masks.data(), 12);
    }
    // The bitfield entries have no palette. One copied here would land on top of their masks.
    if (!s.palette.empty())
        std::memcpy(after, s.palette.data(), s.palette.size() * 4);
    // GetDibRow counts from the top although rows are stored bottom-up. Bytes past the copied ones
    // are padding and stay zero.
    for (int y = 0; y < h; ++y)
        std::memcpy(GetDibRow(dib.get(), y), s.rows[size_t(y)].data(), s.rows[size_t(y)].size());
    return dib;
}

// RGBQUAD lists blue first, so kRed has red 200, green 20 and blue 30: 0xFFC8141E as an expected
// pixel.
const RGBQUAD kRed{30, 20, 200, 0}, kGreen{50, 210, 60, 0}, kBlue{220, 40, 10, 0};

// The three channels run differently, so swapped channels or a wrong index show up. Entry 200 is
// blue 200, green 55 and red 100, giving 0xFF6437C8.
std::vector<RGBQUAD> Palette256() {
    std::vector<RGBQUAD> p(256);
    for (int i = 0; i < 256; ++i)
        p[size_t(i)] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return p;
}

uint32_t Opaque(const RGBQUAD& q) {
    return 0xFF000000 | uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
}

// Order matters: the refusal test picks entry 1 (4 bits) and entry 7 (24 bits) by index. Packed
// pixels start at the high end of a byte: 0xA0 is 1, 0, 1 at one bit, and 0x21 is 2, 1 at four.
// Two-byte pixels are little-endian: 0x21, 0x08 is 0x0821, whose 5-6-5 fields are all 1 and widen
// to 8, 4, 8.
std::vector<Source> Sources() {
    const uint32_t black = 0xFF000000;
    return {
        {"1 bit",
         3,
         1,
         BI_RGB,
         {kRed, kGreen},
         {},
         {{0xA0}, {0x40}},
         {Opaque(kGreen), Opaque(kRed), Opaque(kGreen), Opaque(kRed), Opaque(kGreen),
          Opaque(kRed)}},
        // Indexes past the palette's three entries read as black.
        {"4 bit",
         3,
         4,
         BI_RGB,
         {kRed, kGreen, kBlue},
         {},
         {{0x21, 0x50}},
         {Opaque(kBlue), Opaque(kGreen), black}},
        {"8 bit",
         3,
         8,
         BI_RGB,
         {kRed, kGreen},
         {},
         {{1, 0, 200}},
         {Opaque(kGreen), Opaque(kRed), black}},
        {"8 bit, full palette",
         2,
         8,
         BI_RGB,
         Palette256(),
         {},
         {{200, 7}},
         {0xFF6437C8, 0xFF03F807}},
        // 5-5-5, the top bit unused, fields widened by shifting.
        {"16 bit",
         5,
         16,
         BI_RGB,
         {},
         {},
         {{0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x21, 0x84}},
         {0xFFF8F8F8, 0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFF080808}},
        {"16 bit 5-6-5",
         5,
         16,
         BI_BITFIELDS,
         {},
         {0xF800, 0x07E0, 0x001F},
         {{0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x21, 0x08}},
         {0xFFF8FCF8, 0xFFF80000, 0xFF00FC00, 0xFF0000F8, 0xFF080408}},
        {"16 bit 5-5-5 fields",
         2,
         16,
         BI_BITFIELDS,
         {},
         {0x7C00, 0x03E0, 0x001F},
         {{0xFF, 0x7F, 0x21, 0x84}},
         {0xFFF8F8F8, 0xFF080808}},
        {"24 bit",
         2,
         24,
         BI_RGB,
         {},
         {},
         {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A}},
        // Alpha comes from the mask, never from the pixels.
        {"32 bit", 2, 32, BI_RGB, {}, {}, {{1, 2, 3, 4, 5, 6, 7, 0}}, {0xFF030201, 0xFF070605}},
    };
}

} // namespace

TEST(Convert, EveryDepthWithoutMask) {
    for (const Source& s : Sources()) {
        DibPtr dib = Build(s);
        DibPtr out(ConvertTo32BitDib(dib.get()));
        ASSERT_TRUE(out) << s.name;
        EXPECT_EQ(out->biBitCount, 32) << s.name;
        EXPECT_EQ(out->biWidth, dib->biWidth) << s.name;
        EXPECT_EQ(out->biHeight, dib->biHeight) << s.name;
        EXPECT_EQ(Pixels(out.get()), s.want) << s.name;
    }
}

TEST(Convert, MaskBitsGiveAlphaZero) {
    for (const Source& s : Sources()) {
        DibPtr dib = Build(s);
        DibPtr mask(CreateDibImage(dib->biWidth, dib->biHeight, 1, 0));
        // Right and bottom are exclusive, so this sets one column. Every source is at least two
        // pixels wide and therefore has it.
        SetMaskRect(mask.get(), {1, 0, 2, dib->biHeight}); // column 1 transparent
        DibPtr out(ConvertTo32BitDib(dib.get(), mask.get()));
        ASSERT_TRUE(out) << s.name;
        std::vector<uint32_t> want = s.want;
        // Steps through column 1 of each row: indexes 1 and 4 for the 3 by 2 source. Only alpha is
        // cleared, since the colour must survive under a transparent mask bit.
        for (size_t i = 1; i < want.size(); i += size_t(dib->biWidth))
            want[i] &= 0x00FFFFFF;
        EXPECT_EQ(Pixels(out.get()), want) << s.name;
    }
}

// Each block builds a fresh valid DIB and spoils one thing, so a null result can be traced to that
// change.
TEST(Convert, FormatsItCannotReadGiveNoImage) {
    const Source plain = Sources()[1];
    EXPECT_EQ(ConvertTo32BitDib(nullptr), nullptr);
    {
        DibPtr dib = Build(plain);
        dib->biBitCount = 2;
        EXPECT_EQ(ConvertTo32BitDib(dib.get()), nullptr);
    }
    {
        DibPtr dib = Build(plain);
        dib->biCompression = BI_RLE4;
        EXPECT_EQ(ConvertTo32BitDib(dib.get()), nullptr);
    }
    {
        DibPtr dib = Build(plain);
        dib->biHeight = -1; // top-down rows are not this system's layout
        EXPECT_EQ(ConvertTo32BitDib(dib.get()), nullptr);
    }
    {
        DibPtr dib = Build(plain);
        // At four bytes an entry this is 2^32 bytes, which would wrap to 0 in 32-bit arithmetic.
        dib->biClrUsed = 0x40000000; // a palette larger than any block
        EXPECT_EQ(ConvertTo32BitDib(dib.get()), nullptr);
    }
    {
        DibPtr dib = Build(Sources()[7]);
        dib->biCompression = BI_BITFIELDS; // masks at 24 bits
        EXPECT_EQ(ConvertTo32BitDib(dib.get()), nullptr);
    }
    // Masks of another size or depth would be read past their rows.
    DibPtr dib = Build(plain);
    // The image is 3 by 1, and each of these masks departs from 3 by 1 at one bit in a single
    // property: width, height or depth.
    DibPtr narrow(CreateDibImage(2, 1, 1, 0)), tall(CreateDibImage(3, 2, 1, 0)),
        deep(CreateDibImage(3, 1, 8, 0));
    for (const BITMAPINFOHEADER* mask : {narrow.get(), tall.get(), deep.get()})
        EXPECT_EQ(ConvertTo32BitDib(dib.get(), mask), nullptr);
    // The bitfield branch on its own refuses anything but 16-bit bitfields.
    EXPECT_EQ(ConvertBitfieldDibTo32Bits(dib.get()), nullptr);
}
