#include "EffectImage.h"
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QelImgEffectLib;
using effects_test::kClearWhite;
using effects_test::Pattern;
using effects_test::TestDib;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Left half red, right half blue, opaque.
TestDib Halves(int w, int h) {
    TestDib dib(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dib.Set(x, y, x < w / 2 ? kRed : kBlue);
    return dib;
}
int Red(uint32_t v) {
    return (v >> 16) & 0xFF;
}
int Blue(uint32_t v) {
    return v & 0xFF;
}
int Alpha(uint32_t v) {
    return v >> 24;
}
// Leftmost column holding a pixel that is mostly the colour.
int LeftmostMostly(const TestDib& d, bool red) {
    for (int x = 0; x < d.Width(); ++x)
        for (int y = 0; y < d.Height(); ++y) {
            const uint32_t v = d.At(x, y);
            if (Alpha(v) > 200 &&
                (red ? Red(v) > 200 && Blue(v) < 50 : Blue(v) > 200 && Red(v) < 50))
                return x;
        }
    return -1;
}

} // namespace

TEST(Gate3D, DoorCorners) {
    CGate3DEffect gate(0);
    const tagSIZE size{200, 100};
    double quad[8];
    gate.CalcuQuadCoord(size, 0.0, quad); // flat: the image rectangle
    const double flat[8] = {0, 0, 200, 0, 200, 100, 0, 100};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(quad[i], flat[i], 1e-9) << i;
    // Edge-on: the free edge is drawn towards the centre by 300 / (W + 300).
    gate.CalcuQuadCoord(size, std::acos(-1.0) / 2, quad);
    const double e = 300.0 / 500;
    EXPECT_NEAR(quad[0], 0, 1e-9);
    EXPECT_NEAR(quad[2], 100 - 100 * e, 1e-9);
    EXPECT_NEAR(quad[3], 50 - 50 * e, 1e-9);
    EXPECT_NEAR(quad[5], 50 + 50 * e, 1e-9);
    // Hinge on the right edge: the left corners swing, edge-on behind the hinge.
    CGate3DEffect right(2);
    right.CalcuQuadCoord(size, std::acos(-1.0) / 2, quad);
    EXPECT_NEAR(quad[0], 100 + 100 * e, 1e-9);
    EXPECT_NEAR(quad[2], 200, 1e-9);
    double x = 5, y = 6;
    CGate3DEffect(9).DoPerspecitve(size, 0.3, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(Flip3D, FarEdgeShrinksByTheEyeDistance) {
    // 200 x 100 about the vertical axis at p = 0.5, left edge away: m = z = 70.71, the left
    // edge at x = 100 - 70.71 x 300 / 370.71 = 42.8 and 80.9 pixels high.
    CFlip3DEffect flip(true, true);
    TestDib src(200, 100, 0xFF336699), dst(200, 100, kClearWhite);
    flip.DoRender(dst.get(), src.get(), 0.5);
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            n += Alpha(dst.At(x, y)) > 128;
        return n;
    };
    EXPECT_EQ(columnHeight(41), 0);
    EXPECT_NEAR(columnHeight(44), 81.6, 2.0);
    EXPECT_EQ(columnHeight(150), 100);
    EXPECT_EQ(columnHeight(199), 0); // the near edge at x = 192.5
}

TEST(Flip3D, WideImagesTurnWithoutBeingMirrored) {
    // Half of 728 exceeds 300 pixels: with that eye distance the near edge would pass behind
    // the eye and the picture would come out mirrored. Red must stay left of blue.
    for (double p : {0.05, 0.2, 0.4, 0.7}) {
        for (bool reverse : {false, true}) {
            TestDib src = Halves(728, 90), dst(728, 90, kClearWhite);
            CFlip3DEffect(true, reverse).DoRender(dst.get(), src.get(), p);
            const int red = LeftmostMostly(dst, true), blue = LeftmostMostly(dst, false);
            ASSERT_GE(red, 0) << p;
            ASSERT_GE(blue, 0) << p;
            EXPECT_LT(red, blue) << "p " << p << " reverse " << reverse;
        }
    }
}

TEST(Rotate3D, EndAnglesByType) {
    TestDib src = Halves(728, 90);
    // Types 0 and 7 end on the image itself.
    for (int type : {0, 7}) {
        TestDib dst(728, 90, kClearWhite);
        CRotate3DEffect(type).DoRender(dst.get(), src.get(), 1.0);
        EXPECT_TRUE(dst.SamePixels(src)) << type;
    }
    // Type 5 ends with the y axis at 180 degrees: the card shows its back, mirrored.
    TestDib dst(728, 90, kClearWhite);
    CRotate3DEffect(5).DoRender(dst.get(), src.get(), 1.0);
    EXPECT_EQ(dst.At(10, 45), kBlue);
    EXPECT_EQ(dst.At(717, 45), kRed);
    // Part way on a wide image the turn stays one piece, both halves in view.
    TestDib mid(728, 90, kClearWhite);
    CRotate3DEffect(7).DoRender(mid.get(), src.get(), 0.6);
    EXPECT_GE(LeftmostMostly(mid, true), 0);
    EXPECT_GE(LeftmostMostly(mid, false), 0);
}

TEST(Rotate, SwingsAboutTheCorner) {
    // Type 3 at half: turned 45 degrees about the top-left corner (clockwise on screen).
    TestDib src(60, 40, 0xFF204060), dst(60, 40, kClearWhite);
    CRotateEffect(3).DoRender(dst.get(), src.get(), 0.5);
    EXPECT_EQ(Alpha(dst.At(20, 4)), 0);   // above the diagonal
    EXPECT_EQ(dst.At(4, 20), 0xFF204060); // below it
    CRotateEffect(3).DoRender(nullptr, src.get(), 0.5);
}

TEST(TurnPage, FoldAndFlap) {
    // p = 0.5 on 100 x 100: a = 50, fold at 67.5 degrees, d = 120.7 > H: the page keeps
    // (0, 0), (0, 100), (50, 100), (91.4, 0).
    TestDib src = Pattern(100, 100), dst(100, 100, kClearWhite);
    CTurnPageEffect page;
    page.DoRender(dst.get(), src.get(), 0.5);
    EXPECT_EQ(dst.At(10, 50), src.At(10, 50));
    EXPECT_EQ(dst.At(99, 99), kClearWhite); // the corner has turned away
    // Just left of the fold the mirrored back of the page lies over the page.
    EXPECT_EQ(Alpha(dst.At(45, 90)), 255);
    EXPECT_NE(dst.At(45, 90), src.At(45, 90));
    // The not-turned outline before the fold passes the top edge: (W - a, H), (W, H - d), (W, 0).
    CWipePath path;
    page.CreateWipePath({100, 100}, 0.2, path);
    // 20 x tan(54 degrees) = 27.5 <= 100: five points and the closing line.
    double x, y;
    path.vertex(3, &x, &y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 100 - 20 * std::tan(54 * std::acos(-1.0) / 180), 1e-9);
}

TEST(Zoom, ScalesAreRealAndNeverZero) {
    // Zoom in, entering, n = 10: step 0 magnifies 11 times about the centre, step 9 twice.
    // The red block of 10 pixels across the middle becomes 10 k pixels wide.
    TestDib src(110, 110, kBlue);
    for (int y = 50; y < 60; ++y)
        for (int x = 50; x < 60; ++x)
            src.Set(x, y, kRed);
    CZoomEffect zoom;
    for (auto [step, factor] : {std::pair{0, 11}, {9, 2}}) {
        TestDib dst(110, 110);
        zoom.CreateZoomInBitmap(dst.get(), src.get(), step, 10, 1);
        int red = 0;
        for (int x = 0; x < 110; ++x)
            red += Red(dst.At(x, 55)) > Blue(dst.At(x, 55));
        EXPECT_NEAR(red, std::min(110, 10 * factor), 1) << step;
    }
    // Zoom out, entering, step 0 of 4: scale 1 / 5 (whole-number division would give 0).
    TestDib halves = Halves(100, 50), small(20, 10);
    zoom.CreateZoomOutBitmap(small.get(), halves.get(), 0, 4, 1);
    EXPECT_EQ(small.At(3, 5), kRed);
    EXPECT_EQ(small.At(16, 5), kBlue);
    // Leaving, last step: 1 - 4 / 4 = 0 is kept above 0; the one-pixel step is drawn.
    TestDib last(1, 1);
    zoom.CreateZoomOutBitmap(last.get(), halves.get(), 3, 4, 0);
    EXPECT_GT(Alpha(last.At(0, 0)), 0);
    // Counts below 1 draw nothing.
    TestDib none(5, 5, 0x01020304);
    zoom.CreateZoomOutBitmap(none.get(), halves.get(), 0, 0, 1);
    zoom.CreateZoomInBitmap(none.get(), halves.get(), 0, -1, 1);
    EXPECT_EQ(none.CountNot(0x01020304), 0);
}

TEST(Wave, RowsShiftAlongTheSine) {
    // A = 30 on H = 60 at p = 0: row 0 shifts by trunc(150 sin(300) / 60) = -2, so it shows
    // source row 2.
    TestDib src = Pattern(5, 60), dst(5, 60, kClearWhite);
    CWaveEffect(30).DoRender(dst.get(), src.get(), 0.0);
    EXPECT_EQ(std::trunc(150 * std::sin(300.0) / 60), -2);
    EXPECT_EQ(dst.At(0, 0), src.At(0, 2));
    // Huge amplitudes leave rows whose source would lie outside.
    TestDib big(5, 60, kClearWhite);
    CWaveEffect(2147483647).DoRender(big.get(), src.get(), 0.3);
}
