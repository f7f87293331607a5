/*
 * Checks the arithmetic and memory layout that the DIB helpers share: block size, palette size,
 * row stride, pixel start and row order. Expected figures are written out by hand, so the helpers
 * are not merely compared with each other. Later tests use blocks from CreateDibImage to check
 * copying, conversion to 24 bits and mask drawing, and so rely on its zeroed contents. Impossible
 * sizes must give null or 0 instead of a wrapped number.
 */
#include "dib/DibHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

TEST(DibHelpers, CreateDibImageSizesPalettesAndStrides) {
    // The palette is counted in bytes, whereas clrUsed is the stored header field. That field may
    // be 0 while a full palette is present: 5 by 3 at 4 bits has 16 entries, 64 bytes.
    struct Case {
        int w, h, bits, colors;
        size_t total, palette;
        DWORD clrUsed;
        int64_t stride;
    };
    // A stride is the row's bits rounded up to whole 32-bit units. A width of 33 at one bit needs
    // two units, 8 bytes, and 3 pixels of 24 bits make 72 bits, hence 12 bytes.
    const Case cases[] = {
        {3, 2, 24, 0, 64, 0, 0, 12}, // 40 + 12 * 2
        {10, 1, 1, 0, 52, 8, 0, 4},  // two palette entries
        {1, 1, 8, 16, 40 + 64 + 4, 64, 16, 4},
        {1, 1, 32, 0, 44, 0, 0, 4},
        {1, 1, 24, 0, 44, 0, 0, 4},
        {33, 1, 1, 0, 40 + 8 + 8, 8, 0, 8},
        {5, 3, 4, 0, 40 + 64 + 12, 64, 0, 4},
        {2, 2, 16, 5, 40 + 8, 0, 0, 4}, // colours used only count at 8 bits or fewer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.bits);
        DibPtr dib(CreateDibImage(c.w, c.h, c.bits, c.colors));
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->biSize, 40u);
        EXPECT_EQ(dib->biWidth, c.w);
        EXPECT_EQ(dib->biHeight, c.h);
        EXPECT_EQ(dib->biPlanes, 1);
        EXPECT_EQ(dib->biCompression, BI_RGB);
        EXPECT_EQ(dib->biClrUsed, c.clrUsed);
        EXPECT_EQ(GetDibTotalSize(dib.get()), c.total);
        EXPECT_EQ(GetDibPaletteSize(dib.get()), c.palette);
        EXPECT_EQ(GetDibStride(c.w, c.bits), c.stride);
        EXPECT_EQ(GetDibImageBits(dib.get()), reinterpret_cast<BYTE*>(dib.get()) + 40 + c.palette);
        // Rows are bottom-up: the top row is the last one stored.
        EXPECT_EQ(GetDibRow(dib.get(), 0),
                  GetDibImageBits(dib.get()) + size_t(c.stride) * (c.h - 1));
        const BYTE* bytes = reinterpret_cast<const BYTE*>(dib.get());
        // Starts past the header, so both palette and pixels must be zero. SetMaskRect only adds
        // bits, which makes a new mask depend on this.
        for (size_t i = 40; i < c.total; ++i)
            ASSERT_EQ(bytes[i], 0) << i;
    }
}

TEST(DibHelpers, BitfieldsPixelsStartAfterTheMasks) {
    DibPtr dib(CreateDibImage(4, 2, 16, 0));
    // The block was allocated without room for masks, 56 bytes against the 68 now reported, so
    // this test only computes addresses and sizes and must not touch the pixels.
    dib->biCompression = BI_BITFIELDS;
    // 40 header bytes plus three 4-byte masks.
    EXPECT_EQ(GetDibImageBits(dib.get()) - reinterpret_cast<BYTE*>(dib.get()), 52);
    EXPECT_EQ(GetDibTotalSize(dib.get()), 52u + 16);
}

TEST(DibHelpers, SizesThatOverflowAreRefused) {
    EXPECT_EQ(CreateDibImage(INT_MAX, INT_MAX, 32, 0), nullptr);
    // 2^34 bytes would fit in 64 bits, so this is refused by a size bound and not by overflow.
    EXPECT_EQ(CreateDibImage(65536, 65536, 32, 0), nullptr);
    EXPECT_EQ(CreateDibImage(-1, 1, 32, 0), nullptr);
    EXPECT_EQ(CreateDibImage(1, -1, 32, 0), nullptr);
    EXPECT_EQ(CreateDibImage(1, 1, 0, 0), nullptr);

    // A header from a file may carry any bit count: stride x height must not wrap around 64 bits.
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 1 << 30;
    h.biBitCount = 32768;
    h.biHeight = 1 << 22; // stride 2^42 x height 2^22 is 2^64, which wraps to 0
    EXPECT_EQ(GetDibTotalSize(&h), 0u);
    // Here the stride is about 2^44 and the height about 2^31, so the product again exceeds 64
    // bits.
    h.biWidth = INT_MAX;
    h.biBitCount = 65535;
    h.biHeight = INT_MAX;
    EXPECT_EQ(GetDibTotalSize(&h), 0u);
    // Back to a harmless 4 by 1 image, leaving the palette as the sole reason for refusal.
    h.biBitCount = 8;
    h.biWidth = 4;
    h.biHeight = 1;
    h.biClrUsed = 0xFFFFFFFF; // palette beyond the bound
    EXPECT_EQ(GetDibTotalSize(&h), 0u);
    // The header stands alone on the stack with nothing behind it, so CopyDib has to refuse before
    // it reads further.
    EXPECT_EQ(CopyDib(&h), nullptr);
}

TEST(DibHelpers, CopyDibCopiesTheWholeBlock) {
    EXPECT_EQ(CopyDib(nullptr), nullptr);
    DibPtr dib(CreateDibImage(3, 2, 8, 3));
    BYTE* bytes = reinterpret_cast<BYTE*>(dib.get());
    const size_t size = GetDibTotalSize(dib.get());
    // Fills palette, pixels and row padding, 60 bytes in all with the header. The 20 values
    // written are all different, so a shortened or shifted copy fails the comparison.
    for (size_t i = 40; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    DibPtr copy(CopyDib(dib.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::memcmp(copy.get(), dib.get(), size), 0);
}

TEST(DibHelpers, ConvertDibTo24BitsDropsAlphaAndPadsRows) {
    DibPtr dib(CreateDibImage(2, 2, 32, 0));
    // Two pixels to a row, and the array is contiguous, so copying 8 bytes from px[0] takes the
    // whole top row. The fourth byte of each pixel is the alpha to be dropped.
    const BYTE px[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    std::memcpy(GetDibRow(dib.get(), 0), px[0], 8);
    std::memcpy(GetDibRow(dib.get(), 1), px[2], 8);
    DibPtr out(ConvertDibTo24Bits(dib.get()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->biBitCount, 24);
    EXPECT_EQ(GetDibTotalSize(out.get()), 40u + 8 * 2);
    // Six colour bytes are padded to 8. The padding is compared too, so it has to be zero.
    const BYTE top[8] = {1, 2, 3, 5, 6, 7, 0, 0}, bottom[8] = {9, 10, 11, 13, 14, 15, 0, 0};
    EXPECT_EQ(std::memcmp(GetDibRow(out.get(), 0), top, 8), 0);
    EXPECT_EQ(std::memcmp(GetDibRow(out.get(), 1), bottom, 8), 0);
}

namespace {

// Rows of a 1-bit mask as strings of 0 and 1, from the top.
std::vector<std::string> MaskRows(const BITMAPINFOHEADER* mask) {
    std::vector<std::string> rows;
    for (int y = 0; y < mask->biHeight; ++y) {
        std::string row;
        // Pixel x sits in byte x / 8 at bit 7 - x % 8: x = 9 is bit 6 of the second byte.
        for (int x = 0; x < mask->biWidth; ++x)
            row += (GetDibRow(mask, y)[x / 8] >> (7 - x % 8)) & 1 ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(DibHelpers, SetMaskRectSetsBitsMostSignificantFirstAndClips) {
    struct Case {
        RECT rect;
        std::vector<std::string> rows;
    };
    // Right and bottom are exclusive, so equal edges set nothing. Coordinates outside the 10 by 3
    // mask are cut to it: -5 to 2 leaves columns 0 and 1, and 20 to 30 leaves none.
    const Case cases[] = {
        {{1, 0, 10, 2}, {"0111111111", "0111111111", "0000000000"}},
        {{8, 2, 10, 3}, {"0000000000", "0000000000", "0000000011"}},
        {{3, 1, 3, 3}, {"0000000000", "0000000000", "0000000000"}},  // left == right
        {{0, 2, 10, 2}, {"0000000000", "0000000000", "0000000000"}}, // top == bottom
        {{-5, -5, 2, 1}, {"1100000000", "0000000000", "0000000000"}},
        {{9, 2, 400, 9000}, {"0000000000", "0000000000", "0000000001"}},
        {{20, 0, 30, 3}, {"0000000000", "0000000000", "0000000000"}},
    };
    for (const Case& c : cases) {
        DibPtr mask(CreateDibImage(10, 3, 1, 0));
        SetMaskRect(mask.get(), c.rect);
        EXPECT_EQ(MaskRows(mask.get()), c.rows)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
    // Bits already set stay set.
    DibPtr mask(CreateDibImage(10, 1, 1, 0));
    SetMaskRect(mask.get(), {0, 0, 2, 1});
    SetMaskRect(mask.get(), {5, 0, 6, 1});
    EXPECT_EQ(MaskRows(mask.get())[0], "1100010000");
}

// The shift is the position of the lowest set bit and the width the number of set bits: 0x07E0
// covers bits 5 to 10, giving 5 and 6. An empty mask gives 0 for both.
TEST(DibHelpers, GetBitFieldShiftFindsShiftAndWidth) {
    const struct {
        DWORD mask;
        int shift, width;
    } cases[] = {{0xF800, 11, 5},     {0x07E0, 5, 6},      {0x001F, 0, 5}, {0x7C00, 10, 5},
                 {0xFF000000, 24, 8}, {0x80000000, 31, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        // Starting from -1 shows that both outputs are written even for the zero mask.
        int shift = -1, width = -1;
        GetBitFieldShift(c.mask, shift, width);
        EXPECT_EQ(shift, c.shift) << std::hex << c.mask;
        EXPECT_EQ(width, c.width) << std::hex << c.mask;
    }
}
