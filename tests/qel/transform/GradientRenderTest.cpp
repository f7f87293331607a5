/*
 * Draws gradients into small 32-bit images and compares single pixels with values worked out from
 * the geometry. Ramp builds the stops, a gradient object takes them with a mode and its points,
 * radius or angle, and Render runs it over a prefilled image and returns the pixels. With the
 * black-to-white ramp a grey level reads directly as the place along the gradient, 0 at the start
 * and 255 at the end. The last two tests call the midpoint and arctangent helpers without an
 * image.
 */
#include "TransformTestImages.h"

#include "qel/transform/QelFastMath.h"
#include "qel/transform/QelGradientRamp.h"
#include "qel/transform/QelGradients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {

constexpr int kMode = CQelGradientBase::kReplacePixels;
// Pixel bytes run blue, green, red, alpha, while stop colours are written 0xRRGGBB.
const Bgra kBlack = {0, 0, 0, 255};
const Bgra kWhite = {255, 255, 255, 255};

// The midpoint goes on the first stop, as it governs the stretch from that stop to the next.
// Opacities are percentages: 100 comes out as alpha 255.
CQelGradientColorsDefine Ramp(DWORD from, DWORD to, LONG midpoint = 50, WORD opacityFrom = 100,
                              WORD opacityTo = 100) {
    CQelGradientColorsDefine d;
    d.SetSize(2, 2);
    d.AddColorStop({0, midpoint, from, 2});
    d.AddColorStop({4096, 50, to, 2});
    d.AddTransparencyStop({0, 50, opacityFrom});
    d.AddTransparencyStop({4096, 50, opacityTo});
    return d;
}

const CQelGradientColorsDefine kBlackToWhite = Ramp(0x000000, 0xFFFFFF);

DibPtr Render(CQelSinglePixelProcessBase& process, int w, int h) {
    DibPtr dib = MakeDib32(w, h, {9, 9, 9, 9});
    Wrapped img(dib.get());
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The 9s from the
    // fill would show up in a pixel left undrawn.
    EXPECT_TRUE(process.ProcessWholeImage(&img.image, nullptr));
    return dib;
}

int Level(const BITMAPINFOHEADER* dib, int x, int y) {
    return Px(dib, x, y)[0];
}

} // namespace

TEST(GradientRender, LinearHasTheStartAtSAndTheEndAtE) {
    struct Case {
        int sx, sy, ex, ey;
    };
    // Horizontal, vertical and slanted lines, each way.
    for (Case c : {Case{0, 0, 39, 0}, Case{39, 0, 0, 0}, Case{0, 19, 0, 0}, Case{0, 0, 0, 19},
                   Case{3, 17, 36, 2}}) {
        CQelLinearGradient g(kBlackToWhite, 0, kMode, c.sx, c.sy, c.ex, c.ey);
        DibPtr dib = Render(g, 40, 20);
        EXPECT_EQ(Px(dib.get(), c.sx, c.sy), kBlack);
        EXPECT_EQ(Px(dib.get(), c.ex, c.ey), kWhite);
        // The halfway point is cut to whole pixels, for example 19 of 39, which gives a level of
        // about 124; the tolerance covers that.
        EXPECT_NEAR(Level(dib.get(), (c.sx + c.ex) / 2, (c.sy + c.ey) / 2), 128, 8);

        CQelLinearGradient reversed(kBlackToWhite, 1, kMode, c.sx, c.sy, c.ex, c.ey);
        DibPtr rev = Render(reversed, 40, 20);
        EXPECT_EQ(Px(rev.get(), c.sx, c.sy), kWhite);
        EXPECT_EQ(Px(rev.get(), c.ex, c.ey), kBlack);
    }
}

TEST(GradientRender, CoordinatesAreYDownAsOnScreen) {
    // The preset thumbnails: angle 270 gives S (0, 0), E (0, h - 1) and a light start colour,
    // which must show at the top of the picture, i.e. in the last stored row of the DIB.
    const CQelGradientColorsDefine thumb = Ramp(0xFFFFA0, 0xEF8D31);
    CQelLinearGradient g(thumb, 0, kMode, 0, 0, 0, 29);
    DibPtr dib = Render(g, 10, 30);
    const Bgra light = {0xA0, 0xFF, 0xFF, 255}, orange = {0x31, 0x8D, 0xEF, 255};
    // The rows of this DIB are stored bottom up. With 10 pixels of 4 bytes a row takes 40 bytes,
    // so row 29 in memory is y = 0 on screen.
    const BYTE* lastStored = GetDibImageBits(dib.get()) + 29 * 40;
    const BYTE* firstStored = GetDibImageBits(dib.get());
    EXPECT_EQ(0, std::memcmp(lastStored, light.data(), 4));
    EXPECT_EQ(0, std::memcmp(firstStored, orange.data(), 4));
    EXPECT_EQ(Px(dib.get(), 5, 0), light);
}

TEST(GradientRender, ReflectedHasTheStartAtBothEndsAndTheEndInTheMiddle) {
    // Width 41 gives a single middle column. Column 10 is a quarter of the line but half of the
    // ramp, since the ramp is already run through at 20.
    CQelReflectedGradient g(kBlackToWhite, 0, kMode, 0, 0, 40, 0);
    DibPtr dib = Render(g, 41, 3);
    EXPECT_EQ(Px(dib.get(), 0, 1), kBlack);
    EXPECT_EQ(Px(dib.get(), 40, 1), kBlack);
    EXPECT_EQ(Px(dib.get(), 20, 1), kWhite);
    EXPECT_EQ(Level(dib.get(), 10, 0), Level(dib.get(), 30, 0));
    EXPECT_NEAR(Level(dib.get(), 10, 0), 128, 8);

    CQelReflectedGradient reversed(kBlackToWhite, 1, kMode, 0, 0, 40, 0);
    DibPtr rev = Render(reversed, 41, 3);
    EXPECT_EQ(Px(rev.get(), 0, 1), kWhite);
    EXPECT_EQ(Px(rev.get(), 20, 1), kBlack);
}

TEST(GradientRender, RadialStartsAtTheCentreAndEndsAtTheRadius) {
    CQelRadialGradient g(kBlackToWhite, 0, kMode, 20, 10, 10);
    DibPtr dib = Render(g, 41, 21);
    EXPECT_EQ(Px(dib.get(), 20, 10), kBlack);
    // Four points on the circle along the axes, then two corners beyond it, where the end colour
    // carries on.
    for (auto [x, y] : {std::pair{30, 10}, {10, 10}, {20, 0}, {20, 20}, {0, 0}, {40, 20}})
        EXPECT_EQ(Px(dib.get(), x, y), kWhite) << x << "," << y;
    EXPECT_NEAR(Level(dib.get(), 25, 10), 128, 8);
    EXPECT_EQ(Level(dib.get(), 25, 10), Level(dib.get(), 20, 15));

    CQelRadialGradient reversed(kBlackToWhite, 1, kMode, 20, 10, 10);
    DibPtr rev = Render(reversed, 41, 21);
    EXPECT_EQ(Px(rev.get(), 20, 10), kWhite);
    EXPECT_EQ(Px(rev.get(), 0, 0), kBlack);
}

TEST(GradientRender, AngleSweepsCounterClockwiseOnScreenFromTheAngle) {
    // Centre (20, 20), start direction 0 (to the right): a quarter turn counter-clockwise is
    // straight up on screen (smaller y), three quarters straight down.
    CQelAngleGradient g(kBlackToWhite, 0, kMode, 20, 20, 0);
    DibPtr dib = Render(g, 41, 41);
    EXPECT_NEAR(Level(dib.get(), 20, 5), 64, 3);
    EXPECT_NEAR(Level(dib.get(), 5, 20), 128, 3);
    EXPECT_NEAR(Level(dib.get(), 20, 35), 191, 3);
    // One pixel above the start direction at distance 15 is about 3.8 degrees, or level 3; one
    // pixel below it is about 356.2 degrees, or level 252.
    EXPECT_LE(Level(dib.get(), 35, 19), 8);   // just past the start
    EXPECT_GE(Level(dib.get(), 35, 21), 247); // just before the full turn

    // Turned to 90 degrees, the start is straight up.
    CQelAngleGradient up(kBlackToWhite, 0, kMode, 20, 20, 90);
    DibPtr dibUp = Render(up, 41, 41);
    EXPECT_NEAR(Level(dibUp.get(), 5, 20), 64, 3);
    EXPECT_NEAR(Level(dibUp.get(), 35, 20), 191, 3);

    CQelAngleGradient reversed(kBlackToWhite, 1, kMode, 20, 20, 0);
    DibPtr rev = Render(reversed, 41, 41);
    EXPECT_NEAR(Level(rev.get(), 20, 5), 191, 3);
}

TEST(GradientRender, DiamondReachesTheEndAtTheCornerInTheAngleDirection) {
    CQelDiamondGradient flat(kBlackToWhite, 0, kMode, 20, 20, 0, 10);
    DibPtr dib = Render(flat, 41, 41);
    EXPECT_EQ(Px(dib.get(), 20, 20), kBlack);
    // |dx| + |dy| = 10 is the diamond's edge.
    EXPECT_EQ(Px(dib.get(), 30, 20), kWhite);
    EXPECT_EQ(Px(dib.get(), 25, 25), kWhite);
    EXPECT_NEAR(Level(dib.get(), 23, 18), 128, 8);

    // At 45 degrees the corner lies up-right on screen: the diamond becomes a square.
    CQelDiamondGradient turned(kBlackToWhite, 0, kMode, 20, 20, 45, 10);
    DibPtr sq = Render(turned, 41, 41);
    // The corner at distance 10 now lies near (7.07, 7.07), so the square's sides run 7.07 from
    // the centre: 7 is just inside and 8 is outside.
    EXPECT_EQ(Level(sq.get(), 28, 12), 255); // (8, 8) lies past the corner
    EXPECT_LT(Level(sq.get(), 27, 20), 255); // (7, 0) inside the square
    EXPECT_EQ(Level(sq.get(), 27, 20), Level(sq.get(), 20, 27));
}

TEST(GradientRender, LongGradientIsSmoothAndHonoursMidpoints) {
    for (LONG midpoint : {50, 25, 80}) {
        CQelLinearGradient g(Ramp(0x000000, 0xFFFFFF, midpoint), 0, kMode, 0, 0, 727, 0);
        DibPtr dib = Render(g, 728, 1);
        int crossing = -1;
        for (int x = 1; x < 728; ++x) {
            // An even ramp climbs 255 / 727, about 0.35 levels a pixel. Steps of up to 2 leave
            // room for the steeper side of an off-centre midpoint, while larger ones would show as
            // bands.
            const int step = Level(dib.get(), x, 0) - Level(dib.get(), x - 1, 0);
            ASSERT_GE(step, 0) << "midpoint " << midpoint << " at " << x;
            ASSERT_LE(step, 2) << "midpoint " << midpoint << " at " << x;
            if (crossing < 0 && Level(dib.get(), x, 0) >= 128)
                crossing = x;
        }
        // For midpoint 25, level 128 is due at 25 * 727 / 100 = 181. If it is never reached,
        // crossing stays -1 and this fails.
        EXPECT_NEAR(crossing, midpoint * 727 / 100, 2) << "midpoint " << midpoint;
    }
}

TEST(GradientRender, OpacityFollowsTheTransparencyStops) {
    // Both colours are equal, so only alpha varies. The replacing mode writes the colour even
    // where alpha is 0.
    CQelLinearGradient g(Ramp(0x102030, 0x102030, 50, 0, 100), 0, kMode, 0, 0, 100, 0);
    DibPtr dib = Render(g, 101, 1);
    EXPECT_EQ(Px(dib.get(), 0, 0), (Bgra{0x30, 0x20, 0x10, 0}));
    EXPECT_EQ(Px(dib.get(), 100, 0), (Bgra{0x30, 0x20, 0x10, 255}));
    EXPECT_NEAR(Px(dib.get(), 50, 0)[3], 128, 2);
}

TEST(GradientRender, StopsAwayFromTheEndsExtendTheirColours) {
    CQelGradientColorsDefine d;
    d.SetSize(2, 0);
    d.AddColorStop({1024, 50, 0x0000FF, 2});
    d.AddColorStop({3072, 50, 0xFF0000, 2});
    // Over 400 pixels, position 1024 falls on x = 100 and 3072 on x = 300; the probes at 90 and
    // 310 lie just outside that span.
    CQelLinearGradient g(d, 0, kMode, 0, 0, 400, 0);
    DibPtr dib = Render(g, 401, 1);
    // No transparency stops: opaque.
    EXPECT_EQ(Px(dib.get(), 0, 0), (Bgra{255, 0, 0, 255}));
    EXPECT_EQ(Px(dib.get(), 90, 0), (Bgra{255, 0, 0, 255}));
    EXPECT_EQ(Px(dib.get(), 310, 0), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(Px(dib.get(), 400, 0), (Bgra{0, 0, 255, 255}));
}

TEST(GradientRender, DegenerateInputStillRendersEveryPixel) {
    CQelGradientColorsDefine empty;
    // Zero-length lines, a zero and a negative radius, an angle beyond a full turn and a
    // definition with no stops. Alpha starts at 9, so 255 proves that a pixel was written.
    std::unique_ptr<CQelSinglePixelProcessBase> processes[] = {
        std::make_unique<CQelLinearGradient>(kBlackToWhite, 0, kMode, 3, 3, 3, 3),
        std::make_unique<CQelReflectedGradient>(kBlackToWhite, 0, kMode, 3, 3, 3, 3),
        std::make_unique<CQelRadialGradient>(kBlackToWhite, 0, kMode, 3, 3, 0),
        std::make_unique<CQelDiamondGradient>(kBlackToWhite, 0, kMode, 3, 3, 0, -5),
        std::make_unique<CQelAngleGradient>(kBlackToWhite, 0, kMode, 3, 3, -450),
        std::make_unique<CQelLinearGradient>(empty, 0, kMode, 0, 0, 6, 0),
    };
    for (auto& p : processes) {
        DibPtr dib = Render(*p, 7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(Px(dib.get(), x, y)[3], 255);
    }
    // A zero radius puts all but the centre at the end.
    CQelRadialGradient dot(kBlackToWhite, 0, kMode, 3, 3, 0);
    DibPtr dib = Render(dot, 7, 5);
    EXPECT_EQ(Px(dib.get(), 3, 3), kBlack);
    EXPECT_EQ(Px(dib.get(), 4, 3), kWhite);
}

TEST(GradientRender, RefusesImagesThatAreNot32Bits) {
    DibPtr grey = MakeGrey8(4, 4, 7);
    Wrapped img(grey.get());
    CQelLinearGradient g(kBlackToWhite, 0, kMode, 0, 0, 3, 0);
    EXPECT_FALSE(g.ProcessWholeImage(&img.image, nullptr));
    EXPECT_FALSE(g.ProcessWholeImage(nullptr, nullptr));
    EXPECT_EQ(Grey(grey.get(), 2, 2), 7);
}

TEST(GradientRender, ReportsRowsToTheProgressObject) {
    struct Recorder : CQelObjProgress {
        void Begin() override {
            ++begun;
            // Passed on so that the base object, whose GetPos is read below, starts as usual.
            CQelObjProgress::Begin();
        }
        void SetRange(int low, int high) override { range = high - low; }
        void End() override { ++ended; }
        int begun = 0, ended = 0, range = 0;
    } progress;
    // The image is 5 wide and 6 high, so a range of 6 can only mean rows.
    DibPtr dib = MakeDib32(5, 6);
    Wrapped img(dib.get());
    CQelRadialGradient g(kBlackToWhite, 0, kMode, 2, 2, 2);
    EXPECT_TRUE(img.image.SinglePixelProcessProc(&g, &progress));
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.range, 6);
    EXPECT_EQ(progress.GetPos(), 6);
    EXPECT_EQ(progress.ended, 1);
}

TEST(GradientRender, MidpointBlendPassesHalfAtTheMidpoint) {
    for (double m : {0.1, 0.36, 0.5, 0.9}) {
        EXPECT_DOUBLE_EQ(QelMidpointBlend(0, m), 0);
        EXPECT_DOUBLE_EQ(QelMidpointBlend(1, m), 1);
        EXPECT_NEAR(QelMidpointBlend(m, m), 0.5, 1e-12);
    }
    // At the limits the blend becomes a step: with midpoint 0 it is at the end almost at once,
    // with midpoint 1 it is still at the start at 0.99.
    EXPECT_EQ(QelMidpointBlend(0.01, 0), 1);
    EXPECT_EQ(QelMidpointBlend(0.99, 1), 0);
}

TEST(GradientRender, FastAtan2StaysWithinItsErrorInEveryQuadrant) {
    double worst = 0;
    for (int i = 0; i < 3600; ++i) {
        // Runs from -pi to just below pi in tenths of a degree, at three distances, since only the
        // direction may affect the result.
        const double a = i * std::numbers::pi / 1800 - std::numbers::pi;
        for (double r : {0.5, 3.0, 700.0}) {
            const float y = float(r * std::sin(a)), x = float(r * std::cos(a));
            double diff = std::fabs(QelFastAtan2(y, x) - std::atan2(y, x));
            diff = std::min(diff, 2 * std::numbers::pi - diff); // -pi and pi are one direction
            worst = std::max(worst, diff);
        }
    }
    EXPECT_LT(worst, 2e-5);
    // The origin has no direction; the helper must still return a defined 0 there.
    EXPECT_EQ(QelFastAtan2(0, 0), 0);
}
