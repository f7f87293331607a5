/*
 * Reads the same patterned image with CRgbRowReader, a row at a time, and with GetPixelRGB, a
 * pixel at a time, and requires equal colours at five depths.
 */
#include "dib/RgbRowReader.h"
#include "dib/DibHelpers.h"
#include "dib/PixelRead.h"

#include <gtest/gtest.h>

// Every depth reads as the single-pixel reader does, a palette index past the table as black.
TEST(RgbRowReader, ReadsEveryDepthAsThePixelReaderDoes) {
    // 19 pixels end inside a byte at 1 and 4 bits: 2 bytes and 3 bits, or 9 and a half bytes.
    constexpr int kWidth = 19, kHeight = 3;
    for (const int bits : {1, 4, 8, 24, 32}) {
        const int colours = bits <= 8 ? (1 << bits) - 1 : 0; // one index past the table
        DibPtr dib(CreateDibImage(kWidth, kHeight, bits, colours));
        ASSERT_TRUE(dib);
        // The palette follows the 40-byte BITMAPINFOHEADER directly.
        auto* palette = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib.get()) + 40);
        for (int i = 0; i < colours; ++i)
            palette[i] = {BYTE(i * 7), BYTE(255 - i), BYTE(i * 3 + 1), 0};
        for (int y = 0; y < kHeight; ++y) {
            BYTE* row = GetDibRow(dib.get(), y);
            // The stride includes the row's padding, so those bytes are patterned too.
            const size_t bytes = size_t(GetDibStride(kWidth, bits));
            for (size_t i = 0; i < bytes; ++i)
                row[i] = BYTE(i * 37 + y * 11 + 5);
        }
        CRgbRowReader reader(dib.get());
        for (int y = 0; y < kHeight; ++y) {
            const uint32_t* read = reader.Read(y);
            for (int x = 0; x < kWidth; ++x) {
                BYTE r = 0, g = 0, b = 0;
                GetPixelRGB(GetDibRow(dib.get(), y), x, bits, palette, colours, r, g, b);
                ASSERT_EQ(read[x], (uint32_t(r) << 16) | (uint32_t(g) << 8) | b)
                    << bits << " bits at " << x << "," << y;
            }
        }
    }
}
