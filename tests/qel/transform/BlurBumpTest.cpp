/*
 * Runs the blur, find-edge and bump-map pixel processes over small in-memory images and checks the
 * pixels they leave behind. Each test builds a DIB, puts a Wrapped around it and hands process
 * objects to SinglePixelProcessProc; a pass works in place, so results are read back from the same
 * DIB. The bump tests take their heights from a grey mask, which the slope test blurs first to
 * turn its hard edge into a slope.
 */
#include "TransformTestImages.h"

#include "qel/transform/QelAlphaProcesses.h"
#include "qel/transform/QelGaussianBlur.h"
#include "qel/transform/QelPixelBumpMap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A grey mask w x h with a block of 255 from (left, top) of size bw x bh, as the bevel pass
// makes it.
DibPtr BlockMask(int w, int h, int left, int top, int bw, int bh) {
    DibPtr mask = MakeGrey8(w, h, 0);
    for (int y = top; y < top + bh; ++y)
        for (int x = left; x < left + bw; ++x)
            Grey(mask.get(), x, y) = 255;
    return mask;
}

// Unweighted sum of the three colour channels, 0 to 765, with alpha left out. A grey of 128 gives
// 384.
int Luma(const Bgra& p) {
    return p[0] + p[1] + p[2];
}

} // namespace

TEST(Blur, FlatImagesStayFlat) {
    // Radius 300 reaches far past every side of both images. They can only stay flat up to the
    // border if places outside are not counted as 0, which would darken the edges.
    for (int radius : {1, 5, 25, 300}) {
        DibPtr grey = MakeGrey8(13, 7, 173);
        Wrapped g(grey.get());
        CQelGaussianBlurGrayImg blur(radius);
        EXPECT_TRUE(g.image.SinglePixelProcessProc(&blur, nullptr));
        DibPtr colour = MakeDib32(9, 11, {10, 20, 30, 97});
        Wrapped c(colour.get());
        CQelGaussianBlurAlphaChannel alphaBlur(radius);
        EXPECT_TRUE(c.image.SinglePixelProcessProc(&alphaBlur, nullptr));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(Grey(grey.get(), x, y), 173) << radius;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(Px(colour.get(), x, y), (Bgra{10, 20, 30, 97})) << radius;
    }
}

// A single bright pixel shows the blur's own shape. From the spot at 10 a radius of 4 reaches 6
// and 14, well inside 0 to 20, so border handling plays no part.
TEST(Blur, SpotSpreadsEvenlyWithinTheRadius) {
    const int r = 4;
    DibPtr grey = MakeGrey8(21, 21, 0);
    Grey(grey.get(), 10, 10) = 255;
    Wrapped g(grey.get());
    CQelGaussianBlurGrayImg blur(r);
    EXPECT_TRUE(g.image.SinglePixelProcessProc(&blur, nullptr));
    int sum = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const int v = Grey(grey.get(), x, y);
            sum += v;
            if (std::abs(x - 10) > r || std::abs(y - 10) > r) {
                ASSERT_EQ(v, 0) << x << "," << y;
            }
            // Symmetric in both axes and across the diagonal.
            ASSERT_EQ(v, Grey(grey.get(), 20 - x, y));
            ASSERT_EQ(v, Grey(grey.get(), x, 20 - y));
            ASSERT_EQ(v, Grey(grey.get(), y, x));
        }
    // The level must fall strictly from the centre outwards, which a plain box average would fail.
    EXPECT_GT(Grey(grey.get(), 10, 10), Grey(grey.get(), 11, 10));
    EXPECT_GT(Grey(grey.get(), 11, 10), Grey(grey.get(), 12, 10));
    EXPECT_NEAR(sum, 255, 20); // the blur keeps the amount of grey, up to rounding
}

TEST(Blur, AlphaBlurLeavesColoursAndRadiusZeroLeavesAll) {
    DibPtr img = MakeDib32(8, 8, {1, 2, 3, 0});
    SetPx(img.get(), 4, 4, {50, 60, 70, 255});
    Wrapped w(img.get());
    CQelGaussianBlurAlphaChannel none(0);
    EXPECT_TRUE(w.image.SinglePixelProcessProc(&none, nullptr));
    EXPECT_EQ(Px(img.get(), 4, 4), (Bgra{50, 60, 70, 255}));
    EXPECT_EQ(Px(img.get(), 3, 4)[3], 0);

    CQelGaussianBlurAlphaChannel blur(2);
    EXPECT_TRUE(w.image.SinglePixelProcessProc(&blur, nullptr));
    // The pixel's own alpha is put into the expected value, so this compares the colours alone;
    // the alpha is judged on the next line.
    EXPECT_EQ(Px(img.get(), 4, 4), (Bgra{50, 60, 70, Px(img.get(), 4, 4)[3]}));
    EXPECT_LT(Px(img.get(), 4, 4)[3], 255);
    EXPECT_EQ(Px(img.get(), 3, 4), (Bgra{1, 2, 3, Px(img.get(), 3, 4)[3]}));
    EXPECT_GT(Px(img.get(), 3, 4)[3], 0);
}

// Each blur takes one depth: the grey one refuses 32 bits, the alpha one refuses 8, and the return
// value says so.
TEST(Blur, WrongDepthIsRefused) {
    DibPtr colour = MakeDib32(4, 4, {1, 2, 3, 4});
    DibPtr grey = MakeGrey8(4, 4, 9);
    Wrapped c(colour.get()), g(grey.get());
    CQelGaussianBlurGrayImg greyBlur(2);
    CQelGaussianBlurAlphaChannel alphaBlur(2);
    EXPECT_FALSE(c.image.SinglePixelProcessProc(&greyBlur, nullptr));
    EXPECT_FALSE(g.image.SinglePixelProcessProc(&alphaBlur, nullptr));
}

TEST(Blur, BlurThenFindEdgeGrowsTheSilhouetteByTheRadius) {
    // The drop shadow's spread: an alpha blur of radius k, then find-edge with 1. Edges longer
    // than the radius move out by exactly k; corners come out rounded.
    for (int k : {1, 2, 5, 10, 25}) {
        // The sizes leave room for the grown shape. For k = 5 the square is 20 wide and covers 7
        // to 26 in an image of 34; it grows to 2 to 31, and the probes at 1 and 32 are still
        // inside. mid lies k + 5 pixels along the side, out of reach of the rounded corners.
        const int n = 10 + 2 * k, size = n + 2 * k + 4, at = k + 2, mid = at + n / 2;
        DibPtr img = MakeDib32(size, size);
        for (int y = at; y < at + n; ++y)
            for (int x = at; x < at + n; ++x)
                SetPx(img.get(), x, y, {0, 0, 0, 255});
        Wrapped w(img.get());
        CQelGaussianBlurAlphaChannel blur(k);
        CQelPixelFindEdge edge(1);
        // The order matters: the blur must first lay faint alpha around the square for the second
        // pass to turn opaque.
        ASSERT_TRUE(w.image.SinglePixelProcessProc(&blur, nullptr));
        ASSERT_TRUE(w.image.SinglePixelProcessProc(&edge, nullptr));
        EXPECT_EQ(Px(img.get(), at - k, mid)[3], 255) << k;
        EXPECT_EQ(Px(img.get(), at - k - 1, mid)[3], 0) << k;
        EXPECT_EQ(Px(img.get(), at + n - 1 + k, mid)[3], 255) << k;
        EXPECT_EQ(Px(img.get(), at + n + k, mid)[3], 0) << k;
        EXPECT_EQ(Px(img.get(), mid, at - k)[3], 255) << k;
        EXPECT_EQ(Px(img.get(), mid, at - k - 1)[3], 0) << k;
        EXPECT_EQ(Px(img.get(), mid, at + n + k)[3], 0) << k;
        if (k >= 5) {
            EXPECT_EQ(Px(img.get(), at - k, at - k)[3], 0) << k;
        }
    }
}

TEST(BumpMap, FlatHeightLeavesTheImage) {
    for (BYTE level : {0, 128, 255}) {
        DibPtr img = MakeDib32(6, 4, {30, 130, 230, 200});
        DibPtr map = MakeGrey8(16, 14, level);
        Wrapped i(img.get()), m(map.get());
        CQelPixelBumpMap bump(&m.image, 45, 45, 5, 1);
        EXPECT_TRUE(i.image.SinglePixelProcessProc(&bump, nullptr));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(Px(img.get(), x, y), (Bgra{30, 130, 230, 200}));
    }
}

TEST(BumpMap, SlopesFacingTheLightAreBrighter) {
    // A 30 x 30 object, its mask 5 pixels larger on each side, blurred as the bevel pass does.
    const int w = 30, bevel = 5;
    struct Case {
        int azimuth;
        int litX, litY, farX, farY; // pixels on the lit edge and on the far edge
    };
    const Case cases[] = {
        {0, 28, 15, 1, 15},   // light from the right
        {90, 15, 1, 15, 28},  // from above on screen
        {180, 1, 15, 28, 15}, // from the left
        {270, 15, 28, 15, 1}, // from below
        {45, 28, 1, 1, 28},   // from the upper right
    };
    for (const Case& c : cases) {
        DibPtr img = MakeDib32(w, w, {128, 128, 128, 255});
        // The block starts at (5, 5) in a 40 x 40 mask, so image pixel (x, y) belongs to mask
        // pixel (x + 5, y + 5).
        DibPtr mask = BlockMask(w + 2 * bevel, w + 2 * bevel, bevel, bevel, w, w);
        Wrapped i(img.get()), m(mask.get());
        CQelGaussianBlurGrayImg blur(bevel);
        ASSERT_TRUE(m.image.SinglePixelProcessProc(&blur, nullptr));
        CQelPixelBumpMap bump(&m.image, c.azimuth, 45, bevel, 1);
        ASSERT_TRUE(i.image.SinglePixelProcessProc(&bump, nullptr));
        const Bgra lit = Px(img.get(), c.litX, c.litY), dark = Px(img.get(), c.farX, c.farY);
        // Unchanged grey sums to 384. The lit edge must exceed 444 and the far edge stay below
        // 324, so a mere rounding difference cannot pass for relief.
        EXPECT_GT(Luma(lit), 3 * 128 + 60) << c.azimuth;
        EXPECT_LT(Luma(dark), 3 * 128 - 60) << c.azimuth;
        EXPECT_EQ(lit[3], 255);
        // The middle stays flat.
        EXPECT_EQ(Px(img.get(), 15, 15), (Bgra{128, 128, 128, 255})) << c.azimuth;
    }
}

TEST(BumpMap, NoReliefOrWrongImagesChangeNothing) {
    DibPtr img = MakeDib32(4, 4, {100, 100, 100, 255});
    DibPtr mask = BlockMask(4, 4, 1, 1, 2, 2);
    DibPtr colourMap = MakeDib32(4, 4);
    Wrapped i(img.get()), m(mask.get()), cm(colourMap.get());
    // With 0 as the last argument the pass succeeds yet leaves the pixels alone, whereas a 32-bit
    // or null map makes it return false. The closing loop covers all three runs.
    CQelPixelBumpMap flat(&m.image, 0, 45, 5, 0);
    EXPECT_TRUE(i.image.SinglePixelProcessProc(&flat, nullptr));
    CQelPixelBumpMap wrongMap(&cm.image, 0, 45, 5, 1);
    EXPECT_FALSE(i.image.SinglePixelProcessProc(&wrongMap, nullptr));
    CQelPixelBumpMap noMap(nullptr, 0, 45, 5, 1);
    EXPECT_FALSE(i.image.SinglePixelProcessProc(&noMap, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(Px(img.get(), x, y), (Bgra{100, 100, 100, 255}));
}

TEST(BumpMap, MapSmallerThanTheImageIsReadWithinItsBounds) {
    DibPtr img = MakeDib32(20, 20, {100, 100, 100, 255});
    // The 20 x 20 image looks up its heights in a 3 x 2 map. Success is asserted, but no pixel
    // values.
    DibPtr mask = BlockMask(3, 2, 1, 0, 1, 1);
    Wrapped i(img.get()), m(mask.get());
    CQelPixelBumpMap bump(&m.image, 0, 45, 5, 1);
    EXPECT_TRUE(i.image.SinglePixelProcessProc(&bump, nullptr));
}
