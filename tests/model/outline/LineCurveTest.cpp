/*
 * Checks lines and curves with one or two control points, from their stored points to the path
 * they draw. The stored order is start, end, then controls, while a path runs from start to end
 * with curves broken into short segments. Emptiness looks at the stored points, but bounds come
 * from the flattened curve, so the two can disagree about how far a control point counts. The
 * tests set points directly and read paths back as figures through the shared helpers.
 */
#include "OutlineTestUtil.h"

#include "model/outline/CurvePathGear.h"
#include "model/outline/OutlineGeometry.h"

#include <gtest/gtest.h>

TEST(LineCurve, EmptinessComparesPointsWithinFiveE8) {
    const struct {
        double endY;
        // The points count as equal up to 5e-8 apart: a difference of 4e-8 is empty and one of
        // 1e-7 is not.
        bool empty;
    } lines[] = {{10.00000004, true}, {10.0000001, false}, {10, true}, {9.99999996, true}};
    for (const auto& c : lines) {
        CLinePathGear l;
        l.Start() = {10, 10};
        l.End() = {10, c.endY};
        EXPECT_EQ(bool(l.IsEmpty()), c.empty) << c.endY;
    }

    CCurve3PathGear q;
    // A curve that returns to its start is still a visible loop while a control point lies
    // elsewhere, so comparing just the two ends would not do.
    q.Start() = q.End() = {5, 5};
    q.Control() = {6, 5};
    EXPECT_FALSE(q.IsEmpty());
    q.Control() = {5, 5};
    EXPECT_TRUE(q.IsEmpty());

    CCurve4PathGear c;
    c.m_points = {{{3, 3}, {3, 3}, {3, 3}, {3, 3}}};
    EXPECT_TRUE(c.IsEmpty());
    c.Control2() = {3, 4};
    EXPECT_FALSE(c.IsEmpty());
}

TEST(LineCurve, PathsAreOpenPolylinesFromStartToEnd) {
    CLinePathGear l;
    l.Start() = {1, 2};
    l.End() = {30, 40};
    const auto lf = ReadFigures(PathOf(l));
    ASSERT_EQ(lf.size(), 1u);
    EXPECT_FALSE(lf[0].closed);
    EXPECT_EQ(lf[0].xs, (std::vector<double>{1, 30}));
    EXPECT_FALSE(l.IsClosed());

    CCurve4PathGear c;
    c.m_points = {{{0, 0}, {100, 0}, {0, 100}, {100, 100}}};
    const QelVecLib::CQelPathStorage path = PathOf(c);
    const auto cf = ReadFigures(path);
    ASSERT_EQ(cf.size(), 1u);
    EXPECT_FALSE(cf[0].closed);
    // The flattened segments must continue the figure; a second move-to would break the line.
    EXPECT_EQ(cf[0].moveTos, 1);
    EXPECT_GT(cf[0].xs.size(), 8u);
    EXPECT_EQ(cf[0].xs.back(), 100);
    EXPECT_EQ(cf[0].ys.back(), 0);
}

TEST(LineCurve, CurveBoundsFollowTheFlattenedCurveNotTheControlPoints) {
    CCurve3PathGear q;
    q.Start() = {0, 0};
    q.End() = {100, 0};
    q.Control() = {50, 100};
    double b[4];
    q.GetBounds(b);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 100);
    // At the middle of the curve y is 2 * 0.5 * 0.5 * 100 = 50, half the height of the control
    // point. The tolerance allows for flattening that misses the peak.
    EXPECT_NEAR(b[3], 50, 0.5);

    CLinePathGear l;
    l.Start() = {30, -5};
    l.End() = {10, 20};
    l.GetBounds(b);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[1], -5);
    EXPECT_EQ(b[2], 30);
    EXPECT_EQ(b[3], 20);
}

TEST(LineCurve, MoveByMovesEveryPointAndResetCentresTheControls) {
    CCurve4PathGear c;
    c.m_points = {{{0, 0}, {10, 20}, {7, 7}, {1, 9}}};
    const POINT d{5, -3};
    c.MoveBy(&d);
    EXPECT_EQ(c.Start(), (SDoublePoint{5, -3}));
    EXPECT_EQ(c.End(), (SDoublePoint{15, 17}));
    EXPECT_EQ(c.Control1(), (SDoublePoint{12, 4}));
    EXPECT_EQ(c.Control2(), (SDoublePoint{6, 6}));
    // Both controls go to the midpoint of the moved ends: (5 + 15) / 2 = 10 and (-3 + 17) / 2 = 7.
    c.ResetControlPoints();
    EXPECT_EQ(c.Control1(), (SDoublePoint{10, 7}));
    EXPECT_EQ(c.Control2(), (SDoublePoint{10, 7}));

    CCurve3PathGear q;
    q.End() = {4, 8};
    q.ResetControlPoint();
    EXPECT_EQ(q.Control(), (SDoublePoint{2, 4}));
}

TEST(LineCurve, CopyFromTakesThePointsOfTheSameClassOnly) {
    CCurve3PathGear a, b;
    b.m_points = {{{1, 2}, {3, 4}, {5, 6}}};
    a.CopyFrom(b);
    EXPECT_EQ(a.m_points, b.m_points);
    CLinePathGear l;
    l.CopyFrom(b);
    EXPECT_EQ(l.End(), (SDoublePoint{0, 0}));
}

TEST(PathBounds, SkipsCloseEntriesAndIsZeroWithoutVertices) {
    QelVecLib::CQelPathStorage path;
    // Filled with ones so that the zeros below prove the function wrote them.
    double b[4] = {1, 1, 1, 1};
    GetPathBounds(path, b);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[3], 0);
    path.move_to(-3, 4);
    path.line_to(5, 9);
    path.close_polygon(); // the end-of-polygon entry's (0, 0) does not count
    GetPathBounds(path, b);
    EXPECT_EQ(b[0], -3);
    // Counting the close entry's (0, 0) would pull this minimum from 4 down to 0.
    EXPECT_EQ(b[1], 4);
    EXPECT_EQ(b[2], 5);
    EXPECT_EQ(b[3], 9);
}
