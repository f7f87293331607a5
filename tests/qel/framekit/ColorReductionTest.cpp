/*
 * Checks two ways of lowering colour depth: an exact conversion driven by a map from colour to
 * index, and a quantising reduction that picks its own palette. The first must fail when the map
 * does not cover the image; the second must stay within the depth asked for and close to the
 * source. Results are judged by reading pixel indexes and looking them up in the palette of the
 * new image.
 */
#include "qel/framekit/ColorReduction.h"
#include "dib/DibTestUtil.h"
#include "dib/PixelRead.h"
#include "qel/framekit/FrameTestImages.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// The palette starts right after the 40-byte header. The index is not checked, so it must lie
// within the table.
RGBQUAD Entry(const BITMAPINFOHEADER* dib, int i) {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + 40)[i];
}

TEST(Convert24Bits, MapsEveryColourToItsIndex) {
    DibPtr image = Image24(5, 2, [](int x, int y) -> DWORD {
        return (x + y) % 3 == 0 ? 0xFF0000 : (x + y) % 3 == 1 ? 0x00FF00 : 0x123456;
    });
    const CColorIndexMap map = {{0xFF0000, 2}, {0x00FF00, 0}, {0x123456, 1}};
    DibPtr out = Convert24BitsDIBToLowerBitsDIB(image.get(), map);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->biBitCount, 4);
    EXPECT_EQ(out->biClrUsed, 3u);
    // In row 0, (x + y) % 3 runs 0, 1, 2, 0, 1, which the map turns into 2, 0, 1, 2, 0. Row 1
    // starts one step later in the same cycle.
    EXPECT_EQ(RowsOf(out.get(), nullptr), (std::vector<std::string>{"20120", "01201"}));
    // Map keys are read as 0xRRGGBB: 0x123456 has red 0x12 and blue 0x56.
    EXPECT_EQ(Entry(out.get(), 1).rgbRed, 0x12);
    EXPECT_EQ(Entry(out.get(), 1).rgbBlue, 0x56);

    // Two colours fit one bit; 17 need eight.
    DibPtr two =
        Convert24BitsDIBToLowerBitsDIB(image.get(), {{0xFF0000, 1}, {0x00FF00, 0}, {0x123456, 1}});
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->biBitCount, 1);
    // The highest index decides the depth, not the number of map entries: three colours with an
    // index of 16 need 8 bits, as 4 bits end at 15.
    DibPtr wide =
        Convert24BitsDIBToLowerBitsDIB(image.get(), {{0xFF0000, 16}, {0x00FF00, 0}, {0x123456, 1}});
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->biBitCount, 8);
}

TEST(Convert24Bits, HandlesMissingColoursBadIndexesAndEmptyImages) {
    DibPtr image = Image24(3, 1, [](int x, int) -> DWORD { return x ? 0x010203 : 0; });
    // One pixel colour missing from the map fails the whole conversion. So does an index outside 0
    // to 255, with 256 and -1 as the nearest bad values.
    EXPECT_EQ(Convert24BitsDIBToLowerBitsDIB(image.get(), {{0, 0}}), nullptr);
    EXPECT_EQ(Convert24BitsDIBToLowerBitsDIB(image.get(), {{0, 0}, {0x010203, 256}}), nullptr);
    EXPECT_EQ(Convert24BitsDIBToLowerBitsDIB(image.get(), {{0, 0}, {0x010203, -1}}), nullptr);
    // An image without pixels still gets its palette.
    DibPtr empty(CreateDibImage(0, 0, 24, 0));
    DibPtr none = Convert24BitsDIBToLowerBitsDIB(empty.get(), {{0, 0}});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->biBitCount, 1);
    EXPECT_EQ(none->biWidth, 0);
    DibPtr palette(CreateDibImage(3, 1, 8, 0));
    // Only the depth differs here: an 8-bit source is refused.
    EXPECT_EQ(Convert24BitsDIBToLowerBitsDIB(palette.get(), {{0, 0}}), nullptr);
}

// 300 colours (an icon with too many) reduced to 256 at 8 bits: close to the source everywhere.
TEST(ReduceColorQuantity, ReducesToTheDepthAndCount) {
    DibPtr image = Image24(20, 15, [](int x, int y) -> DWORD {
        const int i = y * 20 + x;
        return DWORD((i * 37 % 256) << 16 | (i * 11 % 256) << 8 | (i * 5 % 256));
    });
    // This setting is static and shared by all quantizers. An arbitrary value is put in to prove
    // at the end that the reductions leave it as they found it.
    CQelQColorQuantizer::m_nLeafs = 77;
    for (int bits : {8, 4}) {
        DibPtr out = ReduceColorQuantity(image.get(), bits, 256, nullptr, 0);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->biBitCount, bits);
        // At 4 bits the 256 colours asked for cannot fit, so the depth sets the limit of 16.
        EXPECT_LE(int(out->biClrUsed), 1 << bits);
        std::set<int> used;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                used.insert(TestIndexAt(out.get(), x, y));
        // The largest index in use must have a palette entry.
        EXPECT_LE(*used.rbegin(), int(out->biClrUsed) - 1);
        // Closeness is checked at 8 bits only; sixteen colours are too few to hold to the same
        // limit. The error is the largest difference in any one channel of any pixel.
        if (bits == 8) {
            int worst = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 20; ++x) {
                    const RGBQUAD q = Entry(out.get(), TestIndexAt(out.get(), x, y));
                    const BYTE* p = GetDibRow(image.get(), y) + 3 * x;
                    worst = std::max({worst, std::abs(q.rgbBlue - p[0]),
                                      std::abs(q.rgbGreen - p[1]), std::abs(q.rgbRed - p[2])});
                }
            EXPECT_LE(worst, 40);
        }
    }
    EXPECT_EQ(CQelQColorQuantizer::m_nLeafs, 77);
}

TEST(ReduceColorQuantity, TakesPaletteSourcesAndRefusesOtherDepths) {
    // The two rows together use all sixteen indexes, 0 to f.
    TestFrame f = FrameFromRows({"0123456789ab", "cdef01234567"});
    DibPtr out = ReduceColorQuantity(f.colour.get(), 4, 16, nullptr, 0);
    ASSERT_NE(out, nullptr);
    // Sixteen colours fit: each keeps its own.
    for (int x = 0; x < 12; ++x) {
        // The reduction may number its colours anew, so colours are compared through the palettes
        // and not index with index.
        const RGBQUAD want = TestPaletteEntry(IndexOfChar("0123456789ab"[x]));
        const RGBQUAD got = Entry(out.get(), TestIndexAt(out.get(), x, 0));
        EXPECT_EQ(want.rgbRed, got.rgbRed);
        EXPECT_EQ(want.rgbGreen, got.rgbGreen);
        EXPECT_EQ(want.rgbBlue, got.rgbBlue);
    }
    EXPECT_EQ(ReduceColorQuantity(f.colour.get(), 2, 4, nullptr, 0), nullptr);
    EXPECT_EQ(ReduceColorQuantity(nullptr, 8, 256, nullptr, 0), nullptr);
}

} // namespace
