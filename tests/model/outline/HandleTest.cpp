// Edit handles: the box handles under scale and rotation and their drags, and the point handles
// of lines and curves.
#include "model/outline/CurvePathGear.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PolygonPathGear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Takes edges, not sizes: the factory is given r - l and b - t, and the corner is set afterwards
// because the factory has no position argument.
std::unique_ptr<CShapePathGear> Rect(double l, double t, double r, double b) {
    std::unique_ptr<CShapePathGear> s(CreateShapePathGear(PathGearType::Rectangle, r - l, b - t));
    s->m_dLeft = l;
    s->m_dTop = t;
    return s;
}

struct SHandles {
    double xs[8], ys[8];
};

// Scale and angle come in by value because GetHandlePoints wants their addresses. The arrays start
// at zero, so entries that a gear does not fill are still defined.
SHandles HandlesOf(const CPathGear& g, double sx, double sy, double angle) {
    SHandles h{};
    g.GetHandlePoints(&sx, &sy, &angle, h.xs, h.ys);
    return h;
}

// The list is flat, x then y, so its length is halved to get the number of points.
CPolygonPathGear Polygon(std::initializer_list<double> xy) {
    CPolygonPathGear p;
    p.SetPoints(std::data(xy), static_cast<int>(xy.size() / 2));
    return p;
}

} // namespace

TEST(BoxHandles, UnrotatedHandlesRunClockwiseFromTopLeft) {
    const SHandles h = HandlesOf(*Rect(10, 20, 110, 70), 1, 1, 0);
    // Even indices are corners and odd ones the middles of sides, so the handle opposite i is (i +
    // 4) % 8. The drag tests below rely on this order.
    const double xs[8] = {10, 60, 110, 110, 110, 60, 10, 10};
    const double ys[8] = {20, 20, 20, 45, 70, 70, 70, 45};
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(h.xs[i], xs[i]) << i;
        EXPECT_DOUBLE_EQ(h.ys[i], ys[i]) << i;
    }
}

TEST(BoxHandles, ScaleIsAboutTheTopLeftAndRotationAboutTheScaledCentre) {
    // Box 100 x 50 at (10, 20), scaled 2 x 1: the scaled box is (10, 20)-(210, 70), centre
    // (110, 45). A quarter turn maps the top-left corner (-100, -25 from the centre) to
    // (25, -100) from it.
    const SHandles h = HandlesOf(*Rect(10, 20, 110, 70), 2, 1, std::numbers::pi / 2);
    // The centre (110, 45) plus (25, -100) gives (135, -55). Handle 4 lies opposite, at (100, 25)
    // from the centre, which turns to (-25, 100) and lands on (85, 145).
    EXPECT_NEAR(h.xs[0], 135, 1e-9);
    EXPECT_NEAR(h.ys[0], -55, 1e-9);
    EXPECT_NEAR(h.xs[4], 85, 1e-9);
    EXPECT_NEAR(h.ys[4], 145, 1e-9);
}

// A side handle uses one coordinate of the pointer and drops the other. In the last case the top
// goes to 100, past the bottom at 70, and the two swap so that the height stays positive.
TEST(BoxHandles, UnrotatedSideHandleMovesOnlyItsEdge) {
    const struct {
        int handle;
        double x, y;
        double l, t, r, b;
    } cases[] = {
        {1, 999, 5, 10, 5, 110, 70},    // top edge to y, x ignored
        {3, 150, -40, 10, 20, 150, 70}, // right edge to x
        {5, 0, 90, 10, 20, 110, 90},    // bottom edge
        {7, 30, 0, 30, 20, 110, 70},    // left edge
        {1, 50, 100, 10, 70, 110, 100}, // top edge dragged below the bottom: box normalised
    };
    for (const auto& c : cases) {
        // A new box for each case, since SetHandle changes the shape it is called on.
        auto s = Rect(10, 20, 110, 70);
        double sx = 1, sy = 1, angle = 0;
        s->SetHandle(c.handle, &sx, &sy, &angle, &c.x, &c.y);
        double b[4];
        s->GetBounds(b);
        EXPECT_NEAR(b[0], c.l, 1e-9) << c.handle;
        EXPECT_NEAR(b[1], c.t, 1e-9) << c.handle;
        EXPECT_NEAR(b[2], c.r, 1e-9) << c.handle;
        EXPECT_NEAR(b[3], c.b, 1e-9) << c.handle;
        // A preset shape takes the drag into its own width and height, so the caller's scale must
        // stay as it was.
        EXPECT_EQ(sx, 1);
        EXPECT_EQ(sy, 1);
    }
}

// Rotation is about the centre of the box, and resizing moves that centre. The gear must therefore
// also shift its position, or the corner that should stay put would drift.
TEST(BoxHandles, RotatedCornerDragKeepsTheOppositeCornerFixed) {
    const double angle = 30 * std::numbers::pi / 180;
    for (int corner : {0, 2, 4, 6}) {
        SCOPED_TRACE(corner);
        const int opposite = (corner + 4) % 8;
        // A preset shape (scale 1) and a scaled polygon.
        auto shape = Rect(10, 20, 110, 70);
        CPolygonPathGear poly = Polygon({10, 20, 110, 20, 60, 70});
        for (CPathGear* g :
             {static_cast<CPathGear*>(shape.get()), static_cast<CPathGear*>(&poly)}) {
            // The polygon starts with unequal factors because it answers a drag by changing them,
            // while the preset shape is kept at 1.
            double sx = g == &poly ? 1.5 : 1, sy = g == &poly ? 0.8 : 1;
            const SHandles before = HandlesOf(*g, sx, sy, angle);
            // Outward along the diagonal, with a sideways offset the projections must absorb.
            const double dx = before.xs[corner] - before.xs[opposite];
            const double dy = before.ys[corner] - before.ys[opposite];
            // Moves the corner 30 % further out along the diagonal, plus 5 % along (-dy, dx),
            // which is at right angles to it. A diagonal of (100, 50) moves the corner by (30 -
            // 2.5, 15 + 5) = (27.5, 20). Width and height change by different ratios, so a drag
            // that kept the proportions would fail here.
            const double x = before.xs[corner] + 0.3 * dx - 0.05 * dy;
            const double y = before.ys[corner] + 0.3 * dy + 0.05 * dx;
            g->SetHandle(corner, &sx, &sy, &angle, &x, &y);
            const SHandles after = HandlesOf(*g, sx, sy, angle);
            EXPECT_NEAR(after.xs[opposite], before.xs[opposite], 1e-9);
            EXPECT_NEAR(after.ys[opposite], before.ys[opposite], 1e-9);
            EXPECT_NEAR(after.xs[corner], x, 1e-9);
            EXPECT_NEAR(after.ys[corner], y, 1e-9);
        }
    }
}

TEST(BoxHandles, ProjectionHandlesAxisParallelAndSlantedLines) {
    double x, y;
    // The first four arguments are two points of the line, the next two the point to project, and
    // the last two receive the foot. A vertical line has no finite slope, and neither has the
    // perpendicular of a horizontal one, hence these two cases with exact results.
    ProjectOnLine(5, 0, 5, 10, 9, 3, x, y); // vertical
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
    ProjectOnLine(0, 2, 10, 2, 9, 3, x, y); // horizontal
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 2);
    ProjectOnLine(0, 0, 1, 1, 2, 0, x, y); // 45 degrees: foot at (1, 1)
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

TEST(BoxHandles, HandleIndexOutsideTheBoxChangesNothing) {
    auto s = Rect(0, 0, 10, 10);
    double sx = 1, sy = 1, angle = 0, x = 50, y = 50;
    // The valid indices are 0 to 7, so these are the nearest value on either side and one far
    // away.
    for (int i : {-1, 8, 1000})
        s->SetHandle(i, &sx, &sy, &angle, &x, &y);
    EXPECT_EQ(s->m_dWidth, 10);
    EXPECT_EQ(s->m_dLeft, 0);
}

TEST(PolygonHandles, BottomRightDragRewritesTheScaleNotThePoints) {
    CPolygonPathGear p = Polygon({0, 0, 100, 0, 100, 100, 0, 100});
    double sx = 1, sy = 1, angle = 0, x = 200, y = 50;
    p.SetHandle(4, &sx, &sy, &angle, &x, &y);
    // The corner at (0, 0) stays fixed, so the factors are 200 / 100 and 50 / 100. With that
    // corner in place the stored points need no change.
    EXPECT_DOUBLE_EQ(sx, 2);
    EXPECT_DOUBLE_EQ(sy, 0.5);
    const CPolygonPathGear original = Polygon({0, 0, 100, 0, 100, 100, 0, 100});
    EXPECT_EQ(p.GetPoints(), original.GetPoints());
}

TEST(PolygonHandles, TopLeftDragMovesThePointsToTheNewCorner) {
    CPolygonPathGear p = Polygon({0, 0, 100, 0, 50, 100});
    double sx = 1, sy = 1, angle = 0, x = -100, y = 50;
    p.SetHandle(0, &sx, &sy, &angle, &x, &y);
    // The corner at (100, 100) stays fixed: the width becomes 100 - (-100) = 200 and the height
    // 100 - 50 = 50, over a stored box of 100 x 100. The points only shift by (-100, 50), so the
    // stored right edge is 0, while the scaled one is -100 + 2 * 100 = 100.
    EXPECT_DOUBLE_EQ(sx, 2);
    EXPECT_DOUBLE_EQ(sy, 0.5);
    double b[4];
    p.GetBounds(b);
    EXPECT_DOUBLE_EQ(b[0], -100);
    EXPECT_DOUBLE_EQ(b[1], 50);
    EXPECT_DOUBLE_EQ(b[2], 0); // the shape is kept: the scale does the stretching
}

TEST(PolygonHandles, FlatSideKeepsItsScale) {
    // Three points on a line: the box has no height to divide by.
    CPolygonPathGear p = Polygon({0, 10, 50, 10, 100, 10});
    ASSERT_FALSE(p.IsEmpty());
    double sx = 1, sy = 1.5, angle = 0, x = 200, y = 60;
    // The width still follows the pointer, 200 / 100 = 2, while the vertical factor keeps the 1.5
    // it came in with, since a division by the zero height would make it infinite.
    p.SetHandle(4, &sx, &sy, &angle, &x, &y);
    EXPECT_DOUBLE_EQ(sx, 2);
    EXPECT_EQ(sy, 1.5);
}

// Below three points there is no box to drag, so index 4 is out of range here and SetHandle must
// leave both scale and points alone.
TEST(PolygonHandles, TwoPointsHaveNoHandles) {
    CPolygonPathGear p = Polygon({0, 0, 10, 10});
    EXPECT_EQ(p.GetHandleCount(), 0);
    EXPECT_TRUE(p.IsEmpty());
    double sx = 1, sy = 1, angle = 0, x = 50, y = 50;
    p.SetHandle(4, &sx, &sy, &angle, &x, &y);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(p.GetPoints()[1].x, 10);
}

TEST(PointHandles, SetHandleRoundsToWholePixelsAndIgnoresTheTransform) {
    CLinePathGear line;
    double sx = 3, sy = 4, angle = 1, x = 12.5, y = 7.49;
    // Halves round upwards, so 12.5 becomes 13 and the -2.5 further down becomes -2. The point is
    // stored as given, without dividing by the scale or turning it back by the angle.
    line.SetHandle(1, &sx, &sy, &angle, &x, &y);
    EXPECT_EQ(line.End(), (SDoublePoint{13, 7}));
    EXPECT_EQ(line.Start(), (SDoublePoint{0, 0}));
    EXPECT_EQ(sx, 3);
    x = -2.5;
    line.SetHandle(0, &sx, &sy, &angle, &x, &y);
    EXPECT_EQ(line.Start(), (SDoublePoint{-2, 7}));
    line.SetHandle(2, &sx, &sy, &angle, &x, &y); // no such handle
    EXPECT_EQ(line.End(), (SDoublePoint{13, 7}));
}

TEST(PointHandles, CurveHandlesRunStartControlsEnd) {
    CCurve4PathGear c;
    // The points are numbered in handle order, not in storage order, so handle i is expected at i
    // + 1 times the scale: handle 2 is the second control point (3, 3), shown at (6, 30). The
    // angle of 0.5 has no effect on the result.
    c.m_points = {{{1, 1}, {4, 4}, {2, 2}, {3, 3}}}; // start, end, control 1, control 2
    double sx = 2, sy = 10, angle = 0.5, xs[8], ys[8];
    c.GetHandlePoints(&sx, &sy, &angle, xs, ys);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(xs[i], 2.0 * (i + 1)) << i;
        EXPECT_EQ(ys[i], 10.0 * (i + 1)) << i;
    }

    CCurve3PathGear q;
    double x = 9, y = 8;
    // The scale is still 2 x 10 here, yet (9, 8) is stored unchanged: reading handles applies the
    // scale and setting them does not.
    q.SetHandle(1, &sx, &sy, &angle, &x, &y);
    EXPECT_EQ(q.Control(), (SDoublePoint{9, 8}));
    q.SetHandle(2, &sx, &sy, &angle, &x, &y);
    EXPECT_EQ(q.End(), (SDoublePoint{9, 8}));
    EXPECT_EQ(q.GetHandleCount(), 3);
}
