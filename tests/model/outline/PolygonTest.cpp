/*
 * Checks polygons through their point list, from which the box, the handles and the closed path
 * are derived. Handles depend on the number of points, while emptiness also depends on the size of
 * the box. Setting points replaces the earlier list, and moving changes the points themselves.
 */
#include "OutlineTestUtil.h"

#include "model/outline/PolygonPathGear.h"

#include <gtest/gtest.h>

TEST(Polygon, EmptinessByCountAndBox) {
    const struct {
        std::vector<double> xy;
        bool empty;
        // Three equal points still have eight handles although the polygon is empty, so neither
        // answer can stand in for the other.
        int handles;
    } cases[] = {
        {{}, true, 0},
        {{0, 0, 10, 10}, true, 0},
        {{0, 5, 10, 5, 20, 5}, false, 8}, // collinear on a horizontal line: width counts
        {{7, 7, 7, 7, 7, 7}, true, 8},
        {{0, 0, 10, 0, 5, 8}, false, 8},
    };
    for (const auto& c : cases) {
        CPolygonPathGear p;
        p.SetPoints(c.xy.data(), static_cast<int>(c.xy.size() / 2));
        EXPECT_EQ(bool(p.IsEmpty()), c.empty) << c.xy.size();
        EXPECT_EQ(p.GetHandleCount(), c.handles) << c.xy.size();
    }
}

TEST(Polygon, IntegerPointsAndBounds) {
    CPolygonPathGear p;
    const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}};
    p.SetPointsFromInts(pts, 3);
    double b[4];
    p.GetBounds(b);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 10);
    EXPECT_EQ(b[3], 10);

    // A count of zero clears the three points set above, and the bounds fall back to zero.
    p.SetPointsFromInts(pts, 0);
    EXPECT_EQ(p.GetPointCount(), 0);
    p.GetBounds(b);
    EXPECT_EQ(b[2], 0);
}

TEST(Polygon, PathReturnsToTheFirstPointAndCloses) {
    CPolygonPathGear p;
    const double xy[] = {1, 1, 9, 1, 5, 6};
    p.SetPoints(xy, 3);
    const auto figs = ReadFigures(PathOf(p));
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_TRUE(figs[0].closed);
    // Three points give four vertices, because the path goes back to the first one before it
    // closes.
    EXPECT_EQ(figs[0].xs, (std::vector<double>{1, 9, 5, 1}));

    CPolygonPathGear none;
    EXPECT_EQ(PathOf(none).total_vertices(), 0u);
}

TEST(Polygon, MoveToPlacesTheBoxCornerAndMoveByShifts) {
    CPolygonPathGear p;
    const double xy[] = {5, 8, 15, 3, 10, 20};
    p.SetPoints(xy, 3);
    // The box starts at (5, 3), which is not one of the points, so the shift is (-6, -1): the
    // right edge goes from 15 to 9 and the bottom from 20 to 19.
    p.MoveTo(-1, 2);
    double b[4];
    p.GetBounds(b);
    EXPECT_EQ(b[0], -1);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 9);
    EXPECT_EQ(b[3], 19);
    const POINT d{1, -2};
    p.MoveBy(&d);
    EXPECT_EQ(p.GetPoints()[0], (SDoublePoint{0, 5}));
}
