/*
 * Checks the matrix class and the vertex sources by their numbers alone, without drawing a pixel.
 * The shapes are walked through rewind and vertex, mostly by qeltest::Bounds, and their extremes
 * are compared with values worked out by hand. Tolerances follow the shape: tiny where an extreme
 * is an exact vertex, wider where a curve is approximated by short segments.
 */
#include "PathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QelVecLib;

TEST(QelTransMatrix, MultiplyAppliesTheArgumentAfterThis) {
    CQelTransMatrix m = CQelTransMatrixTranslation(10, 0);
    m.Multiply(CQelTransMatrixScaling(2, 3));
    double x = 1, y = 1;
    m.transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 22); // (1 + 10) * 2
    EXPECT_DOUBLE_EQ(y, 3);

    CQelTransMatrix r = CQelTransMatrixRotation(M_PI / 2);
    x = 1, y = 0;
    r.transform(&x, &y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12); // y down: a positive angle turns x towards y

    // Invert works in place, hence the copy. (22, 3) goes back as 22 / 2 - 10 = 1 and 3 / 3 = 1.
    CQelTransMatrix inv = m;
    inv.Invert();
    x = 22, y = 3;
    inv.transform(&x, &y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

TEST(QelShapes, ArcAndRoundRectAreClosedShapesOfTheirBounds) {
    // Centre (50, 40) with radii 20 and 10 gives x 30 .. 70 and y 30 .. 50.
    CQelArc arc(50, 40, 20, 10, 0, 2 * M_PI, true);
    arc.rewind(0);
    double x, y;
    EXPECT_TRUE(agg::is_move_to(arc.vertex(&x, &y)));
    double x1, y1, x2, y2;
    ASSERT_TRUE(qeltest::Bounds(arc, x1, y1, x2, y2));
    EXPECT_NEAR(x1, 30, 0.05);
    EXPECT_NEAR(x2, 70, 0.05);
    EXPECT_NEAR(y1, 30, 0.05);
    EXPECT_NEAR(y2, 50, 0.05);

    CQelRoundRect rr(10, 20, 110, 70, 15);
    ASSERT_TRUE(qeltest::Bounds(rr, x1, y1, x2, y2));
    EXPECT_NEAR(x1, 10, 1e-9);
    EXPECT_NEAR(y1, 20, 1e-9);
    EXPECT_NEAR(x2, 110, 1e-9);
    EXPECT_NEAR(y2, 70, 1e-9);
    // The rounded corner cuts the rectangle's corner.
    CQelPathStorage path;
    AppendVertices(path, rr);
    bool closed = false;
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        const unsigned cmd = path.vertex(i, &x, &y);
        closed = closed || agg::is_close(cmd);
        // Closing commands carry no point of their own, so only real vertices are compared with
        // the corner (10, 20).
        if (agg::is_vertex(cmd)) {
            EXPECT_FALSE(std::fabs(x - 10) < 1e-9 && std::fabs(y - 20) < 1e-9);
        }
    }
    EXPECT_TRUE(closed);
}

TEST(QelShapes, StrokeOutlineIsWidthWideWithRoundCaps) {
    CQelPathStorage line;
    line.move_to(10, 10);
    line.line_to(50, 10);
    QelConvStroke<CQelPathStorage> stroke(line);
    stroke.SetWidth(6);
    stroke.SetLineJoin(2);
    stroke.SetLineCap(2);
    double x1, y1, x2, y2;
    ASSERT_TRUE(qeltest::Bounds(stroke, x1, y1, x2, y2));
    // Width 6 puts 3 on each side of y 10, and the caps add the same 3 beyond x 10 and x 50.
    EXPECT_NEAR(y1, 7, 1e-6);
    EXPECT_NEAR(y2, 13, 1e-6);
    EXPECT_NEAR(x1, 7, 0.05);
    EXPECT_NEAR(x2, 53, 0.05);
}

TEST(QelShapes, CurveConverterFlattensAndPassesLinesThrough) {
    CQelPathStorage path;
    path.move_to(0, 0);
    path.curve4(0, 100, 100, 100, 100, 0);
    path.line_to(50, -20);
    CQelConvCurve<CQelPathStorage> curve(path);
    double x1, y1, x2, y2;
    ASSERT_TRUE(qeltest::Bounds(curve, x1, y1, x2, y2));
    EXPECT_NEAR(y2, 75, 0.5); // the cubic's peak, not its control points
    EXPECT_DOUBLE_EQ(y1, -20);
    curve.rewind(0);
    double x, y;
    unsigned n = 0;
    while (!agg::is_stop(curve.vertex(&x, &y)))
        ++n;
    // The straight parts alone would give only a few vertices; more than 8 shows that the cubic
    // was split.
    EXPECT_GT(n, 8u);
}
