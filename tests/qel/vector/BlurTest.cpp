/*
 * These tests blur small 32-bit images in place and check the pixels afterwards. BlurXImage is
 * held to exact averages along a row, while BlurShadowDIB, which spreads both ways, is held to
 * properties: symmetry, fading outwards and a nearly unchanged alpha total. Both must leave flat
 * images as they are and accept a null header.
 */
#include "TestImage.h"
#include "qel/vector/QelVectorRender.h"

#include <gtest/gtest.h>

using namespace QelVecLib;
using qeltest::Bgra;
using qeltest::ChanOf;
using qeltest::TestImage;

TEST(BlurXImage, AveragesAlongRowsOnly) {
    TestImage img(7, 3, 32, Bgra(0, 0, 0, 255));
    img.Set(3, 1, Bgra(255, 90, 30, 0));
    img.Set(0, 0, Bgra(30, 30, 30, 30)); // the row's end repeats beyond it
    BlurXImage(img.Header(), 1, 0);
    for (int x = 0; x < 7; ++x) {
        // Radius 1 averages three pixels, so the one at x = 3 reaches columns 2 to 4: 255 / 3 =
        // 85, 90 / 3 = 30, 30 / 3 = 10. Its alpha of 0 among two of 255 gives 170.
        const uint32_t expect = (x >= 2 && x <= 4) ? Bgra(85, 30, 10, 170) : Bgra(0, 0, 0, 255);
        EXPECT_EQ(img.At(x, 1), expect) << x;
    }
    EXPECT_EQ(img.At(0, 0), Bgra(20, 20, 20, 105)); // (30 + 30 + 0) / 3, (30 + 30 + 255) / 3
    EXPECT_EQ(img.At(1, 0), Bgra(10, 10, 10, 180));
    EXPECT_EQ(img.At(2, 0), Bgra(0, 0, 0, 255));
    EXPECT_EQ(img.RowValues(2), std::vector<uint32_t>(7, Bgra(0, 0, 0, 255)));

    CQelRenderVectorObj::BlurXImage(img.Header(), 0.0, 0); // the class's name for it
    EXPECT_EQ(img.At(0, 0), Bgra(20, 20, 20, 105));
}

TEST(BlurXImage, RadiusZeroAndFlatImagesStayAsTheyAre) {
    // Includes radii far wider than the 9-pixel row. At 1 << 30 a window of 2 * radius + 1 no
    // longer fits in a 32-bit int.
    for (int radius : {0, -3, 1, 5, 1000, 1 << 30}) {
        TestImage flat(9, 2, 32, Bgra(12, 34, 56, 78));
        BlurXImage(flat.Header(), radius, 0);
        for (uint32_t p : flat.Pixels())
            ASSERT_EQ(p, Bgra(12, 34, 56, 78)) << radius;
    }
    TestImage img(3, 1);
    img.Set(1, 0, Bgra(255, 255, 255, 255));
    BlurXImage(img.Header(), 0, 0);
    EXPECT_EQ(img.At(0, 0), 0u);
    BlurXImage(nullptr, 3, 0);
}

TEST(BlurShadowDIB, FlatImagesStayFlatAndRadiusZeroChangesNothing) {
    for (int radius : {1, 4, 30, 1 << 20}) {
        TestImage flat(11, 7, 32, Bgra(200, 100, 50, 77));
        BlurShadowDIB(flat.Header(), radius);
        for (uint32_t p : flat.Pixels())
            ASSERT_EQ(p, Bgra(200, 100, 50, 77)) << radius;
    }
    TestImage dot(5, 5);
    dot.Set(2, 2, Bgra(255, 255, 255, 255));
    BlurShadowDIB(dot.Header(), 0);
    BlurShadowDIB(dot.Header(), -2);
    BlurShadowDIB(nullptr, 4);
    EXPECT_EQ(dot.At(2, 2), Bgra(255, 255, 255, 255));
    EXPECT_EQ(dot.At(2, 1), 0u);
}

TEST(BlurShadowDIB, SpreadsAlphaSymmetricallyWithoutTransparentColour) {
    // A black dot on transparent white: the glow stays black, round, fading outwards.
    TestImage img(21, 21, 32, Bgra(255, 255, 255, 0));
    img.Set(10, 10, Bgra(0, 0, 0, 255));
    BlurShadowDIB(img.Header(), 6);
    unsigned total = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const uint32_t p = img.At(x, y);
            total += ChanOf(p, 3);
            if (ChanOf(p, 3) > 0) {
                ASSERT_EQ(p & 0xFFFFFF, 0u) << x << "," << y;
            }
            // Mirroring across the middle column and swapping x with y together cover all eight
            // symmetries of a square around (10, 10).
            ASSERT_EQ(p, img.At(20 - x, y));
            ASSERT_EQ(p, img.At(y, x));
        }
    const unsigned centre = ChanOf(img.At(10, 10), 3);
    EXPECT_GT(centre, ChanOf(img.At(12, 10), 3));
    EXPECT_GT(ChanOf(img.At(12, 10), 3), ChanOf(img.At(15, 10), 3));
    EXPECT_GT(ChanOf(img.At(15, 10), 3), 0u);
    EXPECT_LT(centre, 255u);
    // The tolerance leaves room for rounding in each of the many pixels the single 255 is spread
    // over.
    EXPECT_NEAR(total, 255u, 40u); // alpha is spread, not made
}
