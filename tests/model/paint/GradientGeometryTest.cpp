// Where the gradient lies on its image: the line of linear and reflected gradients, and the
// centre and radius of the others.
#include "model/paint/GradientGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct LineCase {
    int w, h, angle;
    POINT start, end;
};

TEST(GradientGeometry, LineEndPoints) {
    const LineCase cases[] = {
        {200, 100, 0, {0, 0}, {199, 0}},
        {200, 100, 90, {0, 99}, {0, 0}},
        {200, 100, 180, {199, 0}, {0, 0}},
        {200, 100, 270, {0, 0}, {0, 99}},
        {200, 100, 10, {0, 67}, {199, 31}},
        {200, 100, 30, {12, 99}, {186, 0}},
        // Mirror images of the two above.
        {200, 100, 150, {186, 99}, {12, 0}},
        {200, 100, 170, {199, 67}, {0, 31}},
        {200, 100, 190, {199, 31}, {0, 67}},
        {200, 100, 330, {12, 0}, {186, 99}},
    };
    for (const LineCase& c : cases) {
        POINT s, e;
        GetGradientLine(c.w, c.h, c.angle, s, e);
        EXPECT_EQ(s.x, c.start.x) << c.angle;
        EXPECT_EQ(s.y, c.start.y) << c.angle;
        EXPECT_EQ(e.x, c.end.x) << c.angle;
        EXPECT_EQ(e.y, c.end.y) << c.angle;
    }
}

// At every angle and aspect the line runs from start to end at the angle, counter-clockwise on
// screen (y down), and both ends lie on the image's border.
TEST(GradientGeometry, LineFollowsAngleAndMeetsBorder) {
    const int sizes[][2] = {{200, 100}, {100, 200}, {64, 64}, {728, 90}, {31, 17}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        for (int a = 0; a < 360; ++a) {
            POINT s, e;
            GetGradientLine(w, h, a, s, e);
            const double dir = std::atan2(-(e.y - s.y), double(e.x - s.x)) * 180 / std::numbers::pi;
            const double diff = std::remainder(dir - a, 360.0);
            // Rounding to whole pixels bends short lines by a few degrees at most.
            EXPECT_LT(std::fabs(diff), 6.0) << w << "x" << h << " at " << a;
            for (const POINT& p : {s, e}) {
                EXPECT_TRUE(p.x >= -1 && p.x <= w && p.y >= -1 && p.y <= h)
                    << w << "x" << h << " at " << a << ": (" << p.x << ", " << p.y << ")";
                EXPECT_TRUE(p.x <= 0 || p.x >= w - 2 || p.y <= 0 || p.y >= h - 2)
                    << w << "x" << h << " at " << a << ": (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

TEST(GradientGeometry, CentredModes) {
    const SGradientGeometry radial = GetGradientGeometry(kRadialGradient, 100, 40, 30);
    EXPECT_EQ(radial.center.x, 50);
    EXPECT_EQ(radial.center.y, 20);
    EXPECT_EQ(radial.radius, 50);
    const SGradientGeometry diamond = GetGradientGeometry(kDiamondGradient, 100, 40, 30);
    EXPECT_EQ(diamond.radius, 50);
    EXPECT_EQ(diamond.angle, 30);
    const SGradientGeometry angle = GetGradientGeometry(kAngleGradient, 41, 101, 200);
    EXPECT_EQ(angle.center.x, 20); // halves truncate
    EXPECT_EQ(angle.center.y, 50);
    EXPECT_EQ(angle.angle, 200);
}

TEST(GradientGeometry, RendererPerMode) {
    CQelGradientColorsDefine d;
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_NE(CreateGradientRenderer(d, 0, mode, 10, 10, 0), nullptr) << mode;
    EXPECT_EQ(CreateGradientRenderer(d, 0, 5, 10, 10, 0), nullptr);
    EXPECT_EQ(CreateGradientRenderer(d, 0, -1, 10, 10, 0), nullptr);
}

// Angles a damaged file may hold (near right angles far outside 0..359) give finite points.
TEST(GradientGeometry, WildAnglesStayDefined) {
    for (int a : {450, -90, 360, 630, 2147483647, -2147483647}) {
        POINT s, e;
        GetGradientLine(200, 100, a, s, e);
        EXPECT_LE(std::abs(s.x), 1 << 24);
        EXPECT_LE(std::abs(e.y), 1 << 24);
    }
}

} // namespace
