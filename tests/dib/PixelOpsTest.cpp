/*
 * Checks the pixel helpers for DIBs on images small enough to work out by hand: the margins around
 * visible pixels, opacity, hit tests, cropping, creation, the checkerboard, alpha rectangles and
 * mask bits. Each test builds its own input, calls the helpers and compares whole images or single
 * results with expected values. The checkerboard test works its expectation out per pixel with a
 * formula of its own. The tests share no state, so they can run in any order.
 */
#include "DibTestUtil.h"
#include "dib/Compositing.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A w x h DIB, transparent but for the given opaque-ish pixels.
DibPtr WithAlphaAt(int w, int h, const std::vector<std::pair<int, int>>& at, BYTE alpha = 255) {
    DibPtr dib(CreateTransparentDib(w, h));
    for (auto [x, y] : at)
        SetPx(dib.get(), x, y, uint32_t(alpha) << 24 | 0x123456);
    return dib;
}

} // namespace

TEST(PixelOps, GetOpaqueBoundsMeasuresTheTransparentMargins) {
    const struct {
        int w, h;
        std::vector<std::pair<int, int>> at;
        // These are margin widths, not coordinates. The single pixel (3, 1) in 10 x 4 leaves 3
        // columns before it and 10 - 3 - 1 = 6 after, 1 row above and 4 - 1 - 1 = 2 below. With no
        // visible pixel, left and right are both the full width, top and bottom the full height.
        int left, top, right, bottom;
    } cases[] = {
        {10, 4, {}, 10, 4, 10, 4},
        {0, 0, {}, 0, 0, 0, 0},
        {10, 4, {{3, 1}}, 3, 1, 6, 2},
        {10, 4, {{0, 0}, {9, 3}}, 0, 0, 0, 0},
        // Right and bottom are measured within what left and top leave.
        {6, 5, {{1, 0}, {4, 3}}, 1, 0, 1, 1},
        {1, 1, {{0, 0}}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        DibPtr dib = WithAlphaAt(c.w, c.h, c.at, 1); // any alpha above 0 counts
        // No expected margin is negative, so an output left unwritten fails the comparison.
        int left = -1, top = -1, right = -1, bottom = -1;
        GetOpaqueBounds(dib.get(), left, top, right, bottom);
        EXPECT_EQ((std::vector<int>{left, top, right, bottom}),
                  (std::vector<int>{c.left, c.top, c.right, c.bottom}))
            << c.w << "x" << c.h << " with " << c.at.size() << " pixels";
    }
}

TEST(PixelOps, IsDibOpaqueAndHitTest) {
    // Pixel (2, 0) has alpha 1: enough to be hit, too little to be opaque. Pixel (1, 1) is white
    // with alpha 0 and must be missed, so colour plays no part.
    DibPtr dib =
        Make32(3, 2, {0xFF000000, 0xFF000000, 0x01000000, 0xFF000000, 0x00FFFFFF, 0xFFFFFFFF});
    EXPECT_FALSE(IsDibOpaque(dib.get()));
    EXPECT_TRUE(IsDibOpaque(Filled32(3, 2, 0xFF000000).get()));
    EXPECT_FALSE(IsDibOpaque(Filled32(3, 2, 0xFEFFFFFF).get()));
    // With no rows there is no pixel to fail the check, so the answer is true.
    EXPECT_TRUE(IsDibOpaque(DibPtr(CreateTransparentDib(3, 0)).get()));

    const struct {
        POINT pt;
        bool hit;
    } points[] = {{{0, 0}, true},   {{2, 0}, true},  {{1, 1}, false},
                  {{2, 1}, true},   {{3, 0}, false}, {{0, -1}, false},
                  {{-1, 0}, false}, {{0, 2}, false}, {{INT_MIN, INT_MAX}, false}};
    // (3, 0) and (0, 2) lie one step past the edges of the 3 x 2 image.
    for (const auto& p : points)
        EXPECT_EQ(HitTestDibPixel(dib.get(), p.pt), p.hit) << p.pt.x << "," << p.pt.y;
}

TEST(PixelOps, CropDibMarginsKeepsTheInnerRectangle) {
    std::vector<uint32_t> px;
    for (uint32_t i = 1; i <= 12; ++i)
        px.push_back(0xFF000000 | i);
    DibPtr dib = Make32(4, 3, px); // rows 1..4, 5..8, 9..12
    // The margins go left, top, right, bottom. Taking 1, 1, 1, 0 from 4 x 3 leaves columns 1 and 2
    // of rows 1 and 2: pixels 6, 7, 10 and 11.
    DibPtr inner(CropDibMargins(dib.get(), 1, 1, 1, 0));
    ASSERT_TRUE(inner);
    EXPECT_EQ(Pixels(inner.get()),
              (std::vector<uint32_t>{0xFF000006, 0xFF000007, 0xFF00000A, 0xFF00000B}));
    DibPtr all(CropDibMargins(dib.get(), 0, 0, 0, 0));
    ASSERT_TRUE(all);
    EXPECT_EQ(Pixels(all.get()), px);

    // Margins that leave nothing, or reach outside, give no image.
    const int refused[][4] = {{2, 0, 2, 0},  {0, 3, 0, 0},  {4, 0, 0, 0},
                              {-1, 0, 0, 0}, {0, 0, 0, -1}, {INT_MAX, 0, INT_MAX, 0},
                              {0, 2, 0, 1}};
    // Two margins of INT_MAX overflow an int when added, so a plain sum could look small enough to
    // fit.
    for (const auto& m : refused)
        EXPECT_EQ(CropDibMargins(dib.get(), m[0], m[1], m[2], m[3]), nullptr)
            << m[0] << " " << m[1] << " " << m[2] << " " << m[3];
}

TEST(PixelOps, CreatedDibs) {
    // RGB() keeps red in the low byte while the pixels are 0xAARRGGBB, so red and blue must change
    // places: 1, 2, 3 with alpha 4 gives 0x04010203.
    DibPtr solid(CreateSolidDib(3, 2, RGB(1, 2, 3), 4));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->biBitCount, 32);
    EXPECT_EQ(Pixels(solid.get()), std::vector<uint32_t>(6, 0x04010203));
    DibPtr clear(CreateTransparentDib(2, 2));
    ASSERT_TRUE(clear);
    EXPECT_EQ(Pixels(clear.get()), std::vector<uint32_t>(4, 0));
    // At 4 bytes a pixel this would need 2^42 bytes, more than a 32-bit size can hold.
    EXPECT_EQ(CreateSolidDib(1 << 20, 1 << 20, 0, 255), nullptr);
    EXPECT_EQ(CreateTransparentDib(INT_MAX, 2), nullptr);
}

TEST(PixelOps, CheckerboardCellsAndOffsets) {
    const uint32_t one = 0xFFFFFF, two = 0xD4D4D4;
    const int w = 21, h = 18;
    const int offsets[][2] = {{0, 0}, {3, 5}, {-4, 0}, {-8, -9}, {16, 8}};
    for (const auto& off : offsets) {
        // Black pixels with varying alpha show that the fill replaces the colour and keeps each
        // alpha.
        std::vector<uint32_t> px;
        for (int i = 0; i < w * h; ++i)
            px.push_back(uint32_t(i % 251) << 24);
        DibPtr dib = Make32(w, h, px);
        FillDibCheckerboard(dib.get(), 255, 255, 255, 212, 212, 212, off[0], off[1]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Truncating division: with negative offsets the cells straddling 0 widen.
                const int cell = (x + off[0]) / 8 + (y + off[1]) / 8;
                // A negative odd cell gives -1 from % 2, so the test is against 0. At offset (3,
                // 5), pixel (5, 3) is in cell 8/8 + 8/8 = 2, which is even and takes the first
                // colour.
                const uint32_t want = (cell % 2 == 0 ? one : two) | px[size_t(y * w + x)];
                ASSERT_EQ(GetPx(dib.get(), x, y), want)
                    << x << "," << y << " offset " << off[0] << "," << off[1];
            }
    }
    // Offset -8: column 0 is a cell of its own, columns 1 to 15 share one.
    DibPtr dib(CreateTransparentDib(17, 1));
    FillDibCheckerboard(dib.get(), 255, 255, 255, 212, 212, 212, -8, 0);
    EXPECT_EQ(GetPx(dib.get(), 0, 0), two);
    EXPECT_EQ(GetPx(dib.get(), 1, 0), one);
    EXPECT_EQ(GetPx(dib.get(), 15, 0), one);
    EXPECT_EQ(GetPx(dib.get(), 16, 0), two);
}

TEST(PixelOps, SetDibAlphaRectClipsToTheDib) {
    DibPtr dib = Filled32(3, 3, 0x00ABCDEF);
    // Right and bottom are exclusive. Clipped to 3 x 3, the rectangle covers columns 0 and 1 of
    // rows 1 and 2.
    SetDibAlphaRect(dib.get(), {-2, 1, 2, 10}, 0x7F);
    const uint32_t o = 0x00ABCDEF, s = 0x7FABCDEF;
    EXPECT_EQ(Pixels(dib.get()), (std::vector<uint32_t>{o, o, o, s, s, o, s, s, o}));
    SetDibAlphaRect(dib.get(), {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0xFF);
    EXPECT_TRUE(IsDibOpaque(dib.get()));
    // Left equals right, so the rectangle is empty; a single pixel written with alpha 0 would end
    // the opacity.
    SetDibAlphaRect(dib.get(), {2, 0, 2, 3}, 0);
    EXPECT_TRUE(IsDibOpaque(dib.get()));
}

TEST(PixelOps, GetMaskBitReadsMostSignificantFirst) {
    // 0xA0 is 10100000 and 0x01 is 00000001, so bits 0, 2 and 15 are set.
    const BYTE row[2] = {0xA0, 0x01};
    const bool want[16] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(GetMaskBit(row, i), want[i]) << i;
}
