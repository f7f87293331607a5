/*
 * Checks the preset shapes by building each kind at a given box and reading its path back as
 * figures. The first tests loop over kinds for the rules they share, such as closed figures that
 * stay inside the box, and the later ones measure the geometry of single kinds. A shape is made by
 * the factory, may have its public fields changed, and is then drawn, so its path reflects the
 * fields at the time of drawing. Radial shapes are measured relative to the centre and divided by
 * the radii, which makes a stretched box comparable with a circle.
 */
#include "OutlineTestUtil.h"

#include "model/outline/OutlineGeometry.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PlainShapes.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// The factory takes just kind and size, so the position is set afterwards.
std::unique_ptr<CShapePathGear> MakeShape(int kind, double l, double t, double w, double h) {
    std::unique_ptr<CShapePathGear> s(CreateShapePathGear(kind, w, h));
    s->m_dLeft = l;
    s->m_dTop = t;
    return s;
}

// Shoelace sum: the sign tells which way the figure runs. The repeated first vertex at the end
// does no harm, since the step between two equal points adds zero.
double SignedArea(const SFigure& f) {
    double a = 0;
    for (size_t i = 0, n = f.xs.size(); i < n; ++i)
        a += f.xs[i] * f.ys[(i + 1) % n] - f.xs[(i + 1) % n] * f.ys[i];
    return a / 2;
}

} // namespace

TEST(PresetShapes, EveryKindBuildsClosedFiguresInsideItsBox) {
    const struct {
        // Besides a plain box these cover a fractional and negative position, a one-pixel box and
        // one that is almost flat.
        double l, t, w, h;
    } boxes[] = {{0, 0, 100, 50}, {12.5, -7, 40, 90}, {3, 4, 1, 1}, {-20, 10, 300, 0.5}};
    for (int kind = 0; kind < PathGearType::ShapeKindCount; ++kind) {
        for (const auto& b : boxes) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " box " << b.l << "," << b.t
                                            << " " << b.w << "x" << b.h);
            auto s = MakeShape(kind, b.l, b.t, b.w, b.h);
            EXPECT_FALSE(s->IsEmpty());
            EXPECT_TRUE(s->IsClosed());
            EXPECT_EQ(s->GetHandleCount(), 8);
            double bounds[4];
            s->GetBounds(bounds);
            // The bounds are the stored box itself and so compare exactly, while the drawn path
            // below needs a tolerance.
            EXPECT_EQ(bounds[0], b.l);
            EXPECT_EQ(bounds[1], b.t);
            EXPECT_EQ(bounds[2], b.l + b.w);
            EXPECT_EQ(bounds[3], b.t + b.h);

            const QelVecLib::CQelPathStorage path = PathOf(*s);
            const auto figs = ReadFigures(path);
            ASSERT_FALSE(figs.empty());
            for (const SFigure& f : figs) {
                EXPECT_TRUE(f.closed);
                EXPECT_EQ(f.moveTos, 1);
                EXPECT_GE(f.xs.size(), 3u);
            }
            double pb[4];
            GetPathBounds(path, pb);
            // The rounding error grows with the coordinates, so the tolerance does too: for the
            // box at (-20, 10) of 300 x 0.5 it is 331.5e-9.
            const double tol = 1e-9 * (1 + std::fabs(b.l) + b.w + std::fabs(b.t) + b.h);
            EXPECT_GE(pb[0], b.l - tol);
            EXPECT_GE(pb[1], b.t - tol);
            EXPECT_LE(pb[2], b.l + b.w + tol);
            EXPECT_LE(pb[3], b.t + b.h + tol);
        }
    }
}

TEST(PresetShapes, StraightEdgedKindsTouchAllFourSidesOfTheBox) {
    // Kinds 2, 15, 16 and 17 are left out. The rounded rectangle (1) and the pill (11) are in the
    // list, since their rounded parts still reach the sides.
    for (int kind : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        auto s = MakeShape(kind, 5, 6, 70, 30);
        double pb[4];
        GetPathBounds(PathOf(*s), pb);
        EXPECT_NEAR(pb[0], 5, 1e-9) << kind;
        EXPECT_NEAR(pb[1], 6, 1e-9) << kind;
        EXPECT_NEAR(pb[2], 75, 1e-9) << kind;
        EXPECT_NEAR(pb[3], 36, 1e-9) << kind;
    }
}

TEST(PresetShapes, EmptyOnlyWhenWidthAndHeightAreBothZero) {
    for (int kind = 0; kind < PathGearType::ShapeKindCount; ++kind) {
        EXPECT_TRUE(MakeShape(kind, 3, 3, 0, 0)->IsEmpty()) << kind;
        // The star counts as empty as soon as one side is zero, which the next test covers.
        if (kind != PathGearType::Star) {
            EXPECT_FALSE(MakeShape(kind, 3, 3, 0, 5)->IsEmpty()) << kind;
            EXPECT_FALSE(MakeShape(kind, 3, 3, 5, 0)->IsEmpty()) << kind;
        }
    }
}

TEST(PresetShapes, StarWithoutWidthOrHeightBuildsNothingAndIsEmpty) {
    // Its inner points are chord intersections, undefined on a flat box.
    for (auto [w, h] : {std::pair{0.0, 50.0}, {80.0, 0.0}}) {
        auto s = MakeShape(PathGearType::Star, 1, 2, w, h);
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(PathOf(*s).total_vertices(), 0u);
    }
    auto s = MakeShape(PathGearType::Star, 0, 0, 100, 100);
    const auto fig = ReadFigures(PathOf(*s)).at(0);
    // Five tips, five inner points and the return to the first. Tips have even indices and inner
    // points odd ones, which the loop below uses.
    ASSERT_EQ(fig.xs.size(), 11u);
    EXPECT_DOUBLE_EQ(fig.xs[0], 50); // apex
    EXPECT_DOUBLE_EQ(fig.ys[0], 0);
    EXPECT_EQ(fig.xs[10], fig.xs[0]);
    // The inner points lie well inside the pentagon.
    for (int i = 1; i < 10; i += 2) {
        EXPECT_GT(fig.xs[i], 15) << i;
        EXPECT_LT(fig.xs[i], 85) << i;
    }
}

TEST(PresetShapes, RoundRectangleWithoutRoundnessIsTheRectangle) {
    auto rect = MakeShape(PathGearType::Rectangle, 2, 3, 40, 20);
    auto round = MakeShape(PathGearType::RoundRect, 2, 3, 40, 20);
    // The factory gives this kind a roundness of 20, so it must be cleared before drawing.
    static_cast<CRoundRectPathGear&>(*round).m_dRoundness = 0;
    const QelVecLib::CQelPathStorage a = PathOf(*rect), b = PathOf(*round);
    ASSERT_EQ(a.total_vertices(), 6u); // five vertices and the close
    ASSERT_EQ(b.total_vertices(), a.total_vertices());
    for (unsigned i = 0; i < a.total_vertices(); ++i) {
        double ax, ay, bx, by;
        // Compares the path commands as well as the coordinates, and exactly, so a zero-length arc
        // left at a corner would show up.
        EXPECT_EQ(a.vertex(i, &ax, &ay), b.vertex(i, &bx, &by));
        EXPECT_EQ(ax, bx);
        EXPECT_EQ(ay, by);
    }
}

TEST(PresetShapes, PillEndsAreSemicirclesOfHalfTheShorterSide) {
    auto pill = MakeShape(PathGearType::Pill, 10, 20, 100, 40);
    const auto fig = ReadFigures(PathOf(*pill)).at(0);
    int onLeftEnd = 0;
    for (size_t i = 0; i < fig.xs.size(); ++i) {
        // The radius is 40 / 2 = 20, so the left end has its centre at (10 + 20, 20 + 20) = (30,
        // 40). The small margin keeps out the vertices where the arc meets the straight edges.
        if (fig.xs[i] < 30 - 1e-9) {
            EXPECT_NEAR(std::hypot(fig.xs[i] - 30, fig.ys[i] - 40), 20, 1e-9);
            ++onLeftEnd;
        }
    }
    // Makes sure the distance check above ran on a real arc and not on a few corners.
    EXPECT_GT(onLeftEnd, 4);
}

TEST(PresetShapes, EllipseFollowsItsRadii) {
    auto e = MakeShape(PathGearType::Ellipse, 0, 0, 200, 60);
    const auto fig = ReadFigures(PathOf(*e)).at(0);
    ASSERT_GT(fig.xs.size(), 16u);
    for (size_t i = 0; i < fig.xs.size(); ++i) {
        // Scales the ellipse to a unit circle about its centre (100, 30), with radii 100 and 30.
        const double u = (fig.xs[i] - 100) / 100, v = (fig.ys[i] - 30) / 30;
        EXPECT_NEAR(u * u + v * v, 1, 1e-9);
    }
}

TEST(PresetShapes, EllipseAppendedAfterAClosedFigureStartsItsOwn) {
    QelVecLib::CQelPathStorage path;
    MakeShape(PathGearType::Rectangle, 0, 0, 10, 10)->AddToPath(path);
    MakeShape(PathGearType::Ellipse, 20, 0, 10, 10)->AddToPath(path);
    const auto figs = ReadFigures(path);
    ASSERT_EQ(figs.size(), 2u);
    // ReadFigures also begins a figure at a plain vertex after a close, so two figures alone would
    // not prove that the ellipse sent its own move-to. Without one this count would be 0.
    EXPECT_EQ(figs[1].moveTos, 1);
    EXPECT_TRUE(figs[1].closed);
}

TEST(PresetShapes, SquareHoneycombIsADiamondWithARepeatedVertex) {
    const auto fig = ReadFigures(PathOf(*MakeShape(PathGearType::Honeycomb, 0, 0, 40, 40))).at(0);
    // Six corners and the return. On a square box the first two corners fall together at the
    // middle, x = 20.
    ASSERT_EQ(fig.xs.size(), 7u);
    EXPECT_EQ(fig.xs[0], fig.xs[1]);
    EXPECT_EQ(fig.ys[0], fig.ys[1]);
    EXPECT_EQ(fig.xs[0], 20);
}

TEST(PresetShapes, StarsStartInnerAtTheAngleAndAlternate) {
    auto s = MakeShape(PathGearType::Stars, 0, 0, 200, 100);
    const auto fig = ReadFigures(PathOf(*s)).at(0);
    ASSERT_EQ(fig.xs.size(), 43u); // 42 points and the return to the first
    EXPECT_GT(fig.xs[0], 100);     // up and to the right of the centre
    EXPECT_LT(fig.ys[0], 50);
    // The box is twice as wide as it is high, so x is halved to undo the stretch before the angle
    // is taken. The y difference is reversed because y grows downwards, which leaves 45 degrees.
    EXPECT_NEAR(std::atan2(50 - fig.ys[0], (fig.xs[0] - 100) / 2), std::numbers::pi / 4, 1e-12);
    for (size_t i = 0; i < 42; ++i) {
        const double u = (fig.xs[i] - 100) / 100, v = (fig.ys[i] - 50) / 50;
        // Even points are inner ones at 0.625 of the radius and odd points lie on the outer
        // ellipse.
        EXPECT_NEAR(std::sqrt(u * u + v * v), i % 2 ? 1.0 : 0.625, 1e-12) << i;
    }
    EXPECT_EQ(fig.xs[42], fig.xs[0]);
}

TEST(PresetShapes, GearHasTeethAndAnOppositeHole) {
    auto g = MakeShape(PathGearType::Gear, 0, 0, 100, 100);
    auto figs = ReadFigures(PathOf(*g));
    ASSERT_EQ(figs.size(), 2u);
    // With the default of 21 teeth and four points for each tooth, 21 * 4 = 84.
    EXPECT_EQ(figs[0].xs.size(), 85u); // 84 points and the return
    EXPECT_EQ(figs[1].xs.size(), 16u); // 15 points and the return
    // A negative product means the two figures run in opposite directions, so a nonzero winding
    // fill leaves the hole open.
    EXPECT_LT(SignedArea(figs[0]) * SignedArea(figs[1]), 0);
    // Each tooth: outer, inner, inner, outer.
    for (size_t i = 0; i < 84; ++i) {
        const double r = std::hypot(figs[0].xs[i] - 50, figs[0].ys[i] - 50) / 50;
        EXPECT_NEAR(r, i % 4 == 0 || i % 4 == 3 ? 1.0 : 0.625, 1e-12) << i;
    }

    // Without a hole size the second figure must vanish, not shrink to a point.
    static_cast<CGearPathGear&>(*g).m_dHoleSize = 0;
    EXPECT_EQ(ReadFigures(PathOf(*g)).size(), 1u);
}

TEST(PresetShapes, BrustIsOneFlattenedClosedFigureBetweenItsRadii) {
    auto b = MakeShape(PathGearType::Brust, 0, 0, 100, 100);
    const auto figs = ReadFigures(PathOf(*b));
    ASSERT_EQ(figs.size(), 1u);
    // There are 42 points around the default shape, so a higher count shows that curves were
    // broken into segments.
    EXPECT_GT(figs[0].xs.size(), 42u);
    for (size_t i = 0; i < figs[0].xs.size(); ++i) {
        const double r = std::hypot(figs[0].xs[i] - 50, figs[0].ys[i] - 50) / 50;
        // Flattened curves must not swing outside the outer radius or inside the inner one, here
        // as fractions of the 50-pixel radius.
        EXPECT_LE(r, 1 + 1e-9);
        EXPECT_GE(r, 0.625 - 1e-9);
    }
}

TEST(PresetShapes, SideCountsOutOfRangeBuildWithTheDefaults) {
    auto stars = MakeShape(PathGearType::Stars, 0, 0, 10, 10);
    auto& st = static_cast<CStarsPathGear&>(*stars);
    // Zero, a negative count and the largest int, which would overflow when doubled, all give the
    // 42 points and return of the default.
    for (int sides : {0, -3, 2147483647}) {
        st.m_nSides = sides;
        EXPECT_EQ(ReadFigures(PathOf(st)).at(0).xs.size(), 43u) << sides;
    }
    auto gear = MakeShape(PathGearType::Gear, 0, 0, 10, 10);
    auto& g = static_cast<CGearPathGear&>(*gear);
    g.m_nSides = 3;
    g.m_nHoleSides = 0;
    const auto figs = ReadFigures(PathOf(g));
    // Three is a valid count and is kept, 3 * 4 + 1 = 13 vertices, while the hole count of 0 falls
    // back to 15 sides and so 16 vertices. The two fields are checked separately.
    EXPECT_EQ(figs.at(0).xs.size(), 13u);
    EXPECT_EQ(figs.at(1).xs.size(), 16u);
}

TEST(PresetShapes, CopyFromTakesTheFieldsOfTheSameKindOnly) {
    auto a = MakeShape(PathGearType::Gear, 1, 2, 3, 4);
    auto b = MakeShape(PathGearType::Gear, 9, 9, 9, 9);
    // Differs from the default, so copying just the position and size would not make the two
    // records equal.
    static_cast<CGearPathGear&>(*b).m_nHoleSides = 7;
    a->CopyFrom(*b);
    EXPECT_EQ(SaveBytes(*a), SaveBytes(*b));

    auto rect = MakeShape(PathGearType::Rectangle, 1, 2, 3, 4);
    const auto before = SaveBytes(*rect);
    // The gear has the same position and size fields, but a different kind must not copy even
    // those, or the rectangle would take the 9s.
    rect->CopyFrom(*b);
    EXPECT_EQ(SaveBytes(*rect), before);
}

TEST(PresetShapes, MoveByShiftsTheBox) {
    auto s = MakeShape(PathGearType::Diamond, 1.5, 2, 10, 20);
    const POINT d{-4, 7};
    s->MoveBy(&d);
    // 1.5 - 4 = -2.5: the whole-pixel shift keeps the fraction of the position.
    EXPECT_EQ(s->m_dLeft, -2.5);
    EXPECT_EQ(s->m_dTop, 9);
    EXPECT_EQ(s->m_dWidth, 10);
    EXPECT_EQ(s->m_dHeight, 20);
}
