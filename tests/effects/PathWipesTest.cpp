#include "EffectImage.h"
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QelImgEffectLib;
using effects_test::kClearWhite;
using effects_test::Pattern;
using effects_test::TestDib;

namespace {

// Renders the effect over a clear destination and tells which pixels show the source.
struct Revealed {
    TestDib src, dst;
    Revealed(CGeneralEffect& effect, int w, int h, double p)
        : src(Pattern(w, h)), dst(w, h, kClearWhite) {
        effect.DoRender(dst.get(), src.get(), p);
    }
    bool Shown(int x, int y) const { return dst.At(x, y) == src.At(x, y); }
    bool Clear(int x, int y) const { return dst.At(x, y) == kClearWhite; }
};

} // namespace

TEST(ShapeWipe, ClippingEdgeAgainstALine) {
    CShapeWipeEffect e;
    double x[2], y[2];
    struct Case {
        double x1, y1, x2, y2;
        int count;
        double ox0, oy0, ox1, oy1;
    };
    // Against x = 0 keeping x >= 0.
    const Case cases[] = {
        {-2, 0, -1, 5, 0, 0, 0, 0, 0}, // both outside
        {1, 0, 2, 5, 1, 2, 5, 0, 0},   // both inside: the end point
        {-1, 0, 1, 4, 2, 0, 2, 1, 4},  // entering: crossing, then the end point
        {1, 0, -1, 4, 1, 0, 2, 0, 0},  // leaving: the crossing only
        {0, 1, 0, 3, 1, 0, 3, 0, 0},   // along the line
        {-1, 0, 0, 6, 1, 0, 6, 0, 0},  // ending on the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        ASSERT_EQ(e.IntersectHorzLine(c.x1, c.y1, c.x2, c.y2, 0, true, x, y), c.count);
        if (c.count >= 1) {
            EXPECT_DOUBLE_EQ(x[0], c.ox0);
            EXPECT_DOUBLE_EQ(y[0], c.oy0);
        }
        if (c.count == 2) {
            EXPECT_DOUBLE_EQ(x[1], c.ox1);
            EXPECT_DOUBLE_EQ(y[1], c.oy1);
        }
        // The same edge mirrored against y = 0 keeping y <= 0.
        ASSERT_EQ(e.IntersectVertLine(c.y1, -c.x1, c.y2, -c.x2, 0, true, x, y), c.count);
        if (c.count >= 1) {
            EXPECT_DOUBLE_EQ(x[0], c.oy0);
            EXPECT_DOUBLE_EQ(-y[0], c.ox0);
        }
    }
    // A square half past x = 1 is cut to the part at x <= 1.
    const double sx[4] = {0, 2, 2, 0}, sy[4] = {0, 0, 2, 2};
    double ox[8], oy[8];
    const int n = e.DoHClipPolygon(sx, sy, 4, ox, oy, 1, false);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::vector<double>(ox, ox + n), (std::vector<double>{1, 1, 0, 0}));
    EXPECT_EQ(std::vector<double>(oy, oy + n), (std::vector<double>{0, 2, 2, 0}));
    double ix, iy;
    e.IntersectPoint(1, 0, -1, 4, ix, iy);
    EXPECT_DOUBLE_EQ(ix, 2);
    EXPECT_DOUBLE_EQ(iy, 2);
}

TEST(ClockWipe, HandMeetsTheBorderPastEachCornerThreshold) {
    double pts[14];
    // Square cell: K = 45; at a = 45 the hand hits the corner, still with three points.
    CClockWipeEffect counter(true, 1, 1), clockwise(false, 1, 1);
    ASSERT_EQ(counter.CalcuHoldenPolygon(0, 0, 100, 100, 0.125, pts), 3);
    EXPECT_NEAR(pts[4], 100, 1e-9);
    EXPECT_NEAR(pts[5], 0, 1e-9);
    ASSERT_EQ(clockwise.CalcuHoldenPolygon(0, 0, 100, 100, 0.125, pts), 3);
    EXPECT_NEAR(pts[4], 100, 1e-9);
    EXPECT_NEAR(pts[5], 100, 1e-9);
    // 100 x 30 cell: K = trunc(16.7) = 16, so the first corner joins just past 16 degrees.
    EXPECT_EQ(counter.CalcuHoldenPolygon(0, 0, 100, 30, 16.0 / 360, pts), 3);
    EXPECT_EQ(counter.CalcuHoldenPolygon(0, 0, 100, 30, 16.001 / 360, pts), 4);
    EXPECT_DOUBLE_EQ(pts[4], 100); // the first corner of a counter-turn: top right
    EXPECT_DOUBLE_EQ(pts[5], 0);
    // Halfway: two corners, the hand on the left edge's middle; the end: all four corners.
    ASSERT_EQ(counter.CalcuHoldenPolygon(10, 20, 110, 50, 0.5, pts), 5);
    EXPECT_NEAR(pts[8], 10, 1e-9);
    EXPECT_NEAR(pts[9], 35, 1e-9);
    EXPECT_EQ(counter.CalcuHoldenPolygon(0, 0, 100, 30, 1.0, pts), 7);
}

TEST(PathWipes, CountsOfZeroOrLessDrawNothing) {
    std::unique_ptr<CGeneralEffect> effects[] = {
        std::make_unique<CClockWipeEffect>(true, 0, 3),
        std::make_unique<CClockWipeEffect>(true, 2, -1),
        std::make_unique<CLinesWipeEffect>(45, 0),
        std::make_unique<CArcsWipeEffect>(0),
        std::make_unique<CCirclesWipeEffect>(0),
        std::make_unique<CDiamondWipeEffect>(-2),
    };
    for (auto& e : effects) {
        Revealed r(*e, 20, 10, 0.5);
        EXPECT_EQ(r.dst.CountNot(kClearWhite), 0);
    }
    // Arcs at the end show the whole image whatever the count.
    CArcsWipeEffect none(0);
    Revealed all(none, 20, 10, 1.0);
    EXPECT_TRUE(all.dst.SamePixels(all.src));
}

TEST(PathWipes, ShapesAtHalfway) {
    // Eye open on 5 x 5: the rectangle (2, 2) - (4, 4), on whole pixels.
    CEyeOpenEffect eye;
    Revealed e(eye, 5, 5, 0.5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_TRUE(inside ? e.Shown(x, y) : e.Clear(x, y)) << x << "," << y;
        }
    // Iris: the centre and the middles of the edges open first, the corners last.
    CIrisWipeEffect iris;
    Revealed i(iris, 60, 40, 0.5);
    EXPECT_TRUE(i.Shown(30, 20));
    EXPECT_TRUE(i.Shown(1, 20) || i.Shown(2, 20));
    EXPECT_TRUE(i.Clear(0, 0) && i.Clear(59, 39));
    // Sweep at 270 degrees opens about the downward direction.
    CSweepWipeEffect sweep(270);
    Revealed s(sweep, 60, 40, 0.2);
    EXPECT_TRUE(s.Shown(30, 38));
    EXPECT_TRUE(s.Clear(30, 2));
    // A star from the centre.
    CStarWipeEffect star;
    Revealed st(star, 60, 40, 0.2);
    EXPECT_TRUE(st.Shown(30, 20));
    EXPECT_TRUE(st.Clear(0, 0) && st.Clear(59, 39) && st.Clear(0, 39) && st.Clear(59, 0));
    // Rotating rectangle at half: a half-size rectangle turned half a turn.
    CRotateRectangleEffect rect(false);
    Revealed rr(rect, 60, 40, 0.5);
    EXPECT_TRUE(rr.Shown(16, 11) && rr.Shown(44, 29));
    EXPECT_TRUE(rr.Clear(14, 9) && rr.Clear(46, 31));
}

TEST(PathWipes, LinesGrowFromTheCornerTheAnglePointsTo) {
    // 45 degrees on a square: strips across the diagonal, growing from the top-right corner.
    CLinesWipeEffect lines(45, 1);
    Revealed r(lines, 40, 40, 0.3);
    EXPECT_TRUE(r.Shown(39, 0));
    EXPECT_TRUE(r.Clear(0, 39));
    EXPECT_TRUE(r.Clear(20, 20));
    // The revealed edge runs at right angles to the diagonal: symmetric about it.
    for (int k = 0; k < 40; ++k)
        for (int j = 0; j < 40; ++j)
            ASSERT_EQ(r.dst.At(k, j) == kClearWhite, r.dst.At(39 - j, 39 - k) == kClearWhite);
    // Vertical strips at 0 degrees grow leftwards from each strip's right edge.
    CLinesWipeEffect bands(0, 4);
    Revealed b(bands, 40, 10, 0.5);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(b.Shown(x, 5), x % 10 >= 5) << x;
}

TEST(ArcsWipe, WalkRoundTheBorder) {
    CArcsWipeEffect arcs(1);
    EXPECT_EQ(arcs.GetNextEdge(1), 0);
    EXPECT_EQ(arcs.GetNextEdge(0), 3);
    EXPECT_EQ(arcs.GetNextEdge(3), 2);
    EXPECT_EQ(arcs.GetNextEdge(2), 1);
    EXPECT_FALSE(arcs.IsCountClockWise(7, 0, 0, 0, 0));
    double x, y;
    const tagSIZE size{200, 100};
    EXPECT_EQ(arcs.CalcuHitPoints(0, size, x, y), 1);
    EXPECT_DOUBLE_EQ(y, 50);
    EXPECT_EQ(arcs.CalcuHitPoints(90, size, x, y), 0);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_EQ(arcs.CalcuHitPoints(-90, size, x, y), 2); // brought into 0..360
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_EQ(arcs.CalcuHitPoints(180 + 3600.0, size, x, y), 3);
    double xs[7], ys[7];
    // Nearly a full turn passes all four corners; a sliver none.
    EXPECT_EQ(arcs.CalcuPolygonCoords(size, 0.5, 359.5, xs, ys), 7);
    EXPECT_EQ(arcs.CalcuPolygonCoords(size, 10, 12, xs, ys), 3);
    // Equal ends, as rounding can make them, stop at once instead of walking for ever.
    EXPECT_LE(arcs.CalcuPolygonCoords(size, 30, 30, xs, ys), 7);
    EXPECT_LE(arcs.CalcuPolygonCoords(size, 359.9999999999999, 0, xs, ys), 7);
}

TEST(CirclesAndDiamonds, RingsAreBandsBetweenTheirRadii) {
    // Two rings on 100 x 100: ring width e = 70.7 / 2; at p = 0.5 ring 0 covers radii
    // 0..17.7 and ring 1 radii 35.4..53.
    CCirclesWipeEffect circles(2);
    Revealed c(circles, 100, 100, 0.5);
    EXPECT_TRUE(c.Shown(50, 50));
    EXPECT_TRUE(c.Clear(50 + 25, 50));
    EXPECT_TRUE(c.Shown(50 + 44, 50));
    EXPECT_TRUE(c.Clear(2, 2));
    // Diamonds: half sizes step by W / n and H / n.
    CDiamondWipeEffect diamonds(2);
    Revealed d(diamonds, 100, 60, 0.5);
    EXPECT_TRUE(d.Shown(50, 30));
    EXPECT_TRUE(d.Clear(50 + 30, 30)); // between ring 0 (to 25) and ring 1 (from 50)
    EXPECT_TRUE(d.Shown(90, 12));      // 40 / 50 + 18 / 30 = 1.4, within ring 1
}
