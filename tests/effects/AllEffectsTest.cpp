// Every effect class through the same checks: the end of the transition, the start, growth in
// between, and images of odd sizes (run under the sanitizers).
#include "EffectImage.h"
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace QelImgEffectLib;
using effects_test::kClearWhite;
using effects_test::Pattern;
using effects_test::TestDib;

namespace {

// StartDest turns this into an image: Clear is a canvas filled with kClearWhite, Copy starts from
// the source's own pixels.
enum class Dest { Clear, Copy };                    // what the caller passes in dst
// Unchanged compares every pixel with the destination before the render, Transparent looks at the
// alpha byte alone, and Other asks only that the result is not yet the source.
enum class Start { Unchanged, Transparent, Other }; // dst after the start step
// Reveal counts the pixels that are no longer kClearWhite, which may not fall. Approach measures
// the colour distance to the source, which may not rise. None keeps the effect out of the growth
// test.
enum class Growth { None, Reveal, Approach };       // between start and end

// One row of the table: how to build an effect and what to expect of it. The defaults suit an
// effect that draws on a clear canvas, leaves it untouched at the start and ends on the source, so
// a row names only what differs, up to the last field it needs.
struct EffectCase {
    std::string name;
    // A factory rather than an object, so that each render gets a new effect and nothing kept from
    // one progress value can affect the next.
    std::function<std::unique_ptr<CGeneralEffect>()> make;
    Dest dest = Dest::Clear;
    bool endIsSource = true; // the end step reproduces the source exactly
    Start start = Start::Unchanged;
    Growth growth = Growth::None;
    // The start step is taken as 1.0 minus this, so 0.0 swaps both ends.
    double endProgress = 1.0; // the page turn runs backwards
};

template <class T, class... Args>
std::function<std::unique_ptr<CGeneralEffect>()> Make(Args... args) {
    // The arguments are captured by value because the lambda runs long after Make has returned,
    // and more than once.
    return [=] { return std::make_unique<T>(args...); };
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. SizedBySelf and the growth test also look up "SideRoll" and "Emboss" by name, so
// renaming those rows means changing the code there.
std::vector<EffectCase> AllCases() {
    const Growth R = Growth::Reveal;
    return {
        // Path wipes.
        {"ShapeWipeBase", Make<CShapeWipeEffect>(), Dest::Clear, false},
        {"Clock", Make<CClockWipeEffect>(true, 3, 2), Dest::Clear, true, Start::Unchanged, R},
        {"ClockClockwise", Make<CClockWipeEffect>(false, 1, 1), Dest::Clear, true, Start::Unchanged,
         R},
        {"Star", Make<CStarWipeEffect>(), Dest::Clear, true, Start::Unchanged, R},
        {"Iris", Make<CIrisWipeEffect>(), Dest::Clear, true, Start::Unchanged, R},
        {"Lines45", Make<CLinesWipeEffect>(45, 4), Dest::Clear, true, Start::Unchanged, R},
        {"Lines0", Make<CLinesWipeEffect>(0, 5), Dest::Clear, true, Start::Unchanged, R},
        {"Lines270", Make<CLinesWipeEffect>(270, 3), Dest::Clear, true, Start::Unchanged, R},
        {"Lines200", Make<CLinesWipeEffect>(200, 3), Dest::Clear, true, Start::Unchanged, R},
        {"Arcs", Make<CArcsWipeEffect>(3), Dest::Clear, true, Start::Unchanged, R},
        {"RotateRectangle", Make<CRotateRectangleEffect>(false)},
        {"RotateRectangleReverse", Make<CRotateRectangleEffect>(true)},
        {"EyeOpen", Make<CEyeOpenEffect>(), Dest::Clear, true, Start::Unchanged, R},
        {"Sweep", Make<CSweepWipeEffect>(270), Dest::Clear, true, Start::Unchanged, R},
        {"Circles", Make<CCirclesWipeEffect>(3), Dest::Clear, true, Start::Unchanged, R},
        {"Diamond", Make<CDiamondWipeEffect>(2), Dest::Clear, true, Start::Unchanged, R},
        // Block and line reveals.
        {"Dissolve", Make<CRandomWipeEffect>(), Dest::Clear, true, Start::Unchanged, R},
        {"Mosaic", Make<CMosaicEffect>(8), Dest::Clear, true, Start::Unchanged, R},
        {"DirectionMosaic0", Make<CDirectionSenseMosaicEffect>(5, 0), Dest::Clear, true,
         Start::Unchanged, R},
        {"DirectionMosaic3", Make<CDirectionSenseMosaicEffect>(4, 3), Dest::Clear, true,
         Start::Unchanged, R},
        {"Thawing", Make<CThawingEffect>(40), Dest::Clear, true, Start::Other},
        {"NarrowBars1", Make<CNarrowBarsEffect>(1), Dest::Clear, true, Start::Unchanged, R},
        {"NarrowBars4", Make<CNarrowBarsEffect>(4), Dest::Clear, true, Start::Unchanged, R},
        {"JalousieRows", Make<CJalousieEffect>(false, 0.1), Dest::Clear, true, Start::Other, R},
        {"JalousieColumns", Make<CJalousieEffect>(true, 0.2), Dest::Clear, true, Start::Other, R},
        {"BarsHorizontal", Make<CBarsEffect>(true, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"BarsVertical", Make<CBarsEffect>(false, 0.25), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread0", Make<CRowSpreadEffect>(0, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread1", Make<CRowSpreadEffect>(1, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread2", Make<CRowSpreadEffect>(2, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread3", Make<CRowSpreadEffect>(3, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread4", Make<CRowSpreadEffect>(4, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread5", Make<CRowSpreadEffect>(5, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread6", Make<CRowSpreadEffect>(6, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"RowSpread7", Make<CRowSpreadEffect>(7, 0.1), Dest::Clear, true, Start::Unchanged, R},
        {"QuartersSlider", Make<CQuatersSliderEffect>(), Dest::Clear, true, Start::Unchanged, R},
        {"SideRoll", Make<CSideRollEffect>(0, 0.3)}, // own destination size: see SideRoll tests
        // Geometric and 3-D transforms.
        {"Gate0", Make<CGate3DEffect>(0), Dest::Clear, true, Start::Other},
        {"Gate3", Make<CGate3DEffect>(3), Dest::Clear, true, Start::Other},
        {"FlipVertical", Make<CFlip3DEffect>(true, true)},
        {"FlipHorizontal", Make<CFlip3DEffect>(false, false)},
        {"Rotate3D0", Make<CRotate3DEffect>(0)},
        {"Rotate3D7", Make<CRotate3DEffect>(7)},
        {"Rotate0", Make<CRotateEffect>(0), Dest::Clear, true, Start::Transparent},
        {"Rotate1", Make<CRotateEffect>(1), Dest::Clear, true, Start::Transparent},
        {"Rotate2", Make<CRotateEffect>(2), Dest::Clear, true, Start::Transparent},
        {"Rotate3", Make<CRotateEffect>(3), Dest::Clear, true, Start::Transparent},
        {"TurnPage", Make<CTurnPageEffect>(), Dest::Clear, true, Start::Unchanged, Growth::None,
         0.0},
        {"Wave", Make<CWaveEffect>(30), Dest::Clear, false, Start::Other},
        {"Zoom", Make<CZoomEffect>(), Dest::Clear, false},
        // Pixel effects.
        {"Gray", Make<CGrayEffect>(), Dest::Clear, true, Start::Other, Growth::Approach},
        {"Emboss", Make<CEmbossEffect>(), Dest::Clear, true, Start::Other, Growth::Approach},
        {"BrightnessContrast", Make<CBrightnessContrastEffect>(160, 30), Dest::Copy, true,
         Start::Other, Growth::Approach},
        {"Noise", Make<CNoiseEffect>(100), Dest::Copy, true, Start::Other, Growth::Approach},
        {"Light", Make<CLightEffect>(135, 3, 10), Dest::Copy, false},
        {"MotionBlur", Make<CMotionBlurEffect>(), Dest::Copy, true, Start::Other},
    };
}

// GoogleTest finds this through the namespace of EffectCase and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// The tests render into the result and then compare it with src, so the two must not share pixels.
TestDib StartDest(const EffectCase& c, TestDib& src) {
    if (c.dest == Dest::Copy)
        return src;
    return TestDib(src.Width(), src.Height(), kClearWhite);
}

// Such an effect sets the destination size from the progress, so its result can't be compared with
// the source pixel by pixel. A true answer also promises that the object is a CSideRollEffect,
// which EveryEffect relies on for its cast.
bool SizedBySelf(const EffectCase& c) {
    return c.name == "SideRoll";
}

// The filter is a plain function pointer, so the lambdas passed in can't capture anything.
std::vector<EffectCase> CasesWhere(bool (*keep)(const EffectCase&)) {
    std::vector<EffectCase> kept;
    for (const EffectCase& c : AllCases())
        if (keep(c))
            kept.push_back(c);
    return kept;
}

std::string CaseName(const testing::TestParamInfo<EffectCase>& info) {
    return info.param.name;
}

// The four suites are empty and differ only in name: GoogleTest binds a list of cases to a suite,
// so each check needs its own class to run on its own selection.
class EveryEffect : public testing::TestWithParam<EffectCase> {};
class EffectsEndingOnTheSource : public testing::TestWithParam<EffectCase> {};
class EffectsWithAStartImage : public testing::TestWithParam<EffectCase> {};
class EffectsThatGrow : public testing::TestWithParam<EffectCase> {};

} // namespace

TEST_P(EffectsEndingOnTheSource, EndStepIsTheSource) {
    const EffectCase& c = GetParam();
    // The first element spells out std::pair so that the type of the list can be deduced; the rest
    // are bare braces.
    for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {40, 40}, {97, 61}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        TestDib src = Pattern(w, h);
        TestDib dst = StartDest(c, src);
        auto effect = c.make();
        effect->DoRender(dst.get(), src.get(), c.endProgress);
        EXPECT_TRUE(dst.SamePixels(src));
    }
}

TEST_P(EffectsWithAStartImage, StartStep) {
    const EffectCase& c = GetParam();
    TestDib src = Pattern(64, 30);
    TestDib before = StartDest(c, src);
    TestDib dst = before;
    auto effect = c.make();
    // The opposite end of the transition: 1.0 - 1.0 = 0.0 for most effects, 1.0 - 0.0 = 1.0 for
    // the page turn.
    effect->DoRender(dst.get(), src.get(), 1.0 - c.endProgress);
    if (c.start == Start::Unchanged) {
        EXPECT_TRUE(dst.SamePixels(before)) << dst.CountNot(kClearWhite) << " pixels drawn";
    } else if (c.start == Start::Transparent) {
        for (int y = 0; y < dst.Height(); ++y)
            for (int x = 0; x < dst.Width(); ++x)
                ASSERT_EQ(dst.At(x, y) >> 24, 0u) << "at " << x << "," << y;
    } else {
        EXPECT_FALSE(dst.SamePixels(src));
    }
}

TEST_P(EffectsThatGrow, StepsGrowTowardsTheSource) {
    const EffectCase& c = GetParam();
    TestDib src = Pattern(97, 61);
    // Below any count, so the first Reveal step passes even with nothing drawn. For Approach it
    // means that there is no earlier distance yet.
    int64_t last = -1;
    for (int i = 0; i <= 20; ++i) {
        // Dividing the integer gives exactly 0.0 and 1.0 at the ends, where adding up 0.05 would
        // gather rounding errors.
        const double p = i / 20.0;
        // Each step draws on a fresh destination, so the measure belongs to this progress alone
        // and not to what earlier steps left behind.
        TestDib dst = StartDest(c, src);
        if (c.name == "Emboss")
            dst.Fill(0xFF808080); // stands in for the embossed image
        auto effect = c.make();
        effect->DoRender(dst.get(), src.get(), p);
        if (c.growth == Growth::Reveal) {
            const int64_t shown = dst.CountNot(kClearWhite);
            // Equality is allowed, since on a small image a step of 0.05 may uncover no further
            // pixel.
            EXPECT_GE(shown, last) << "at p = " << p;
            last = shown;
        } else {
            const int64_t distance = dst.ColourDistance(src);
            // The first step has nothing to be compared with and only sets the distance for the
            // next.
            if (last >= 0) {
                EXPECT_LE(distance, last) << "at p = " << p;
            }
            last = distance;
        }
    }
}

TEST_P(EveryEffect, OddSizesAndEveryProgress) {
    const EffectCase& c = GetParam();
    // Single rows and columns try the divisions and neighbour reads that need more than one pixel,
    // and 728 x 90 a wide, low image.
    for (auto [w, h] : {std::pair{1, 1}, {1, 9}, {9, 1}, {3, 7}, {728, 90}}) {
        TestDib src = Pattern(w, h);
        // Outside 0..1 too: a caller may scale the progress by a user's percentage.
        for (double p :
             {0.0, 1e-9, 0.25, 0.5, 0.75, 1 - 1e-9, 1.0, -0.5, 1.5, -1e9, 1e9, std::nan("")}) {
            // Every ordered comparison with NaN is false, so a range check can let it through, and
            // 1e-9 from either end may round to a width of zero or to the full one.
            auto effect = c.make();
            if (SizedBySelf(c)) {
                auto* roll = static_cast<CSideRollEffect*>(effect.get());
                // The size depends on the progress, so it must be asked for with the same p that
                // is then rendered.
                const tagSIZE size = roll->CalcuDIBDimension(src.get(), p);
                // At some progress values there may be no area to draw, and then no destination
                // can be made.
                if (size.cx <= 0 || size.cy <= 0)
                    continue;
                TestDib dst(size.cx, size.cy);
                effect->DoRender(dst.get(), src.get(), p);
                continue;
            }
            TestDib dst = StartDest(c, src);
            // The drawn pixels are not compared here, as progress outside 0..1 has no agreed
            // picture; the render must finish and leave the source alone.
            effect->DoRender(dst.get(), src.get(), p);
            // The source is never written.
            ASSERT_TRUE(src.SamePixels(Pattern(w, h))) << w << "x" << h << " p " << p;
        }
    }
}

// The whole table, including the effect that sizes its own destination.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, testing::ValuesIn(AllCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Effects, EffectsEndingOnTheSource,
                         testing::ValuesIn(CasesWhere([](const EffectCase& c) {
                             // Leaves out ShapeWipeBase, Wave, Zoom and Light, which don't end
                             // exactly on the source, and SideRoll for its size.
                             return c.endIsSource && !SizedBySelf(c);
                         })),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectsWithAStartImage,
    testing::ValuesIn(CasesWhere([](const EffectCase& c) { return !SizedBySelf(c); })), CaseName);
INSTANTIATE_TEST_SUITE_P(Effects, EffectsThatGrow,
                         testing::ValuesIn(CasesWhere([](const EffectCase& c) {
                             // Takes the Reveal rows and the four Approach rows: Gray, Emboss,
                             // BrightnessContrast and Noise.
                             return c.growth != Growth::None;
                         })),
                         CaseName);
