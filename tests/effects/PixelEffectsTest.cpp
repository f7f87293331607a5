#include "EffectImage.h"
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

#include <climits>

using namespace QelImgEffectLib;
using effects_test::Pattern;
using effects_test::TestDib;

namespace {
uint32_t Bgra(int b, int g, int r, int a) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
} // namespace

TEST(Gray, BlendsTheGreyBackIn) {
    TestDib src(1, 1, Bgra(0, 0, 255, 77)), dst(1, 1);
    CGrayEffect gray;
    gray.DoRender(dst.get(), src.get(), 0.0);
    EXPECT_EQ(dst.At(0, 0), Bgra(84, 84, 84, 77)); // (33 x 255) / 100 = 84
    gray.DoRender(dst.get(), src.get(), 0.5);
    EXPECT_EQ(dst.At(0, 0), Bgra(42, 42, 170, 77));
    // Green weighs 34, blue and red 33 each.
    TestDib green(1, 1, Bgra(0, 255, 0, 255));
    gray.DoRender(dst.get(), green.get(), 0.0);
    EXPECT_EQ(dst.At(0, 0), Bgra(86, 86, 86, 255));
}

TEST(Emboss, BlendsTheEmbossedImageIntoTheSource) {
    TestDib src(1, 1, Bgra(200, 0, 50, 200)), dst(1, 1, Bgra(100, 100, 100, 9));
    CEmbossEffect().DoRender(dst.get(), src.get(), 0.25);
    EXPECT_EQ(dst.At(0, 0), Bgra(125, 75, 88, 200));
}

TEST(BrightnessContrast, TablesAndFade) {
    CBrightnessContrastEffect effect(100, 0);
    TestDib img = Pattern(9, 4), dst = img;
    effect.DoRender(dst.get(), nullptr, 0.0); // no contrast, normal brightness
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(dst.At(x, y), (img.At(x, y) & 0xFF000000) | 0x808080);
    struct Case {
        int b, c, in, out;
    };
    const Case cases[] = {
        {150, 200, 100, 108}, // T1 = 128 - 56 = 72, T2 = 108
        {150, 200, 250, 255}, // both tables cut at 255
        {150, 200, 10, 0},    // contrast below 0 is cut
        {100, 33, 0, 86},     // -42.24 truncates towards zero
        {100, -50, 0, 192},   // negative contrast inverts
        {INT_MAX, INT_MAX, 200, 255},
        {INT_MIN, INT_MIN, 200, 0},
    };
    for (const Case& c : cases) {
        TestDib one(1, 1, Bgra(c.in, c.in, c.in, 33));
        effect.DoAdjust(one.get(), c.b, c.c);
        EXPECT_EQ(one.At(0, 0), Bgra(c.out, c.out, c.out, 33)) << c.b << " " << c.c << " " << c.in;
    }
    // Halfway from (160, 30): b = 130, c = 65.
    TestDib half(1, 1, Bgra(200, 200, 200, 255));
    CBrightnessContrastEffect(160, 30).DoRender(half.get(), nullptr, 0.5);
    const int t1 = 128 + (65 * 72) / 100, t2 = (130 * t1) / 100;
    EXPECT_EQ(half.At(0, 0), Bgra(std::min(t2, 255), std::min(t2, 255), std::min(t2, 255), 255));
}

TEST(Noise, ClassicGeneratorRowsFromTheTop) {
    // srand(1): the first four rand() values are 41, 18467, 6334 and 26500.
    unsigned seed = 1;
    EXPECT_DOUBLE_EQ(CNoiseEffect::GenGauss(seed),
                     (41 + 18467 + 6334 + 26500) * 0.0000528596089837 - 3.46410161514);
    unsigned again = 1;
    for (int i = 0; i < 4; ++i)
        again = again * 214013u + 2531011u;
    EXPECT_EQ(seed, again);

    // Full amount on a 3 x 2 grey image: the pixels take successive noise values, top row
    // first; seeded with W + H.
    TestDib img(3, 2, Bgra(128, 128, 128, 9));
    CNoiseEffect(100).DoRender(img.get(), nullptr, 0.0);
    unsigned state = 5;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const int n = int(CNoiseEffect::GenGauss(state) * 100 * 1.27);
            const int v = std::clamp(128 + n, 0, 255);
            EXPECT_EQ(img.At(x, y), Bgra(v, v, v, 9)) << x << "," << y;
        }
}

TEST(Light, BandPositionAndOverlay) {
    CLightEffect vertical(0, 3, 10);
    double xs[2], ys[2];
    const tagSIZE size{200, 100};
    ASSERT_EQ(vertical.CalcuLineCoords(size, 0.0, xs, ys), 2);
    EXPECT_EQ(xs[0], 200);
    ASSERT_EQ(vertical.CalcuLineCoords(size, 1.0, xs, ys), 2);
    EXPECT_EQ(xs[0], 0);
    // 135 degrees on a square at half: the diagonal from (0, H) to (W, 0).
    CLightEffect diagonal(135, 3, 10);
    ASSERT_EQ(diagonal.CalcuLineCoords({100, 100}, 0.5, xs, ys), 2);
    EXPECT_NEAR(xs[0], 0, 1e-9);
    EXPECT_NEAR(ys[0], 100, 1e-9);
    EXPECT_NEAR(xs[1], 100, 1e-9);
    EXPECT_NEAR(ys[1], 0, 1e-9);
    double sx, sy, vx, vy;
    for (auto [angle, x0, y0] :
         {std::tuple{45, 200, 0}, {90, 0, 0}, {200, 0, 100}, {300, 200, 100}, {-10, 200, 100}}) {
        CLightEffect(angle, 1, 1).CalcuInitialParams(size, sx, sy, vx, vy);
        EXPECT_EQ(sx, x0) << angle;
        EXPECT_EQ(sy, y0) << angle;
        EXPECT_EQ(sx + vx, 200 - x0) << angle;
    }

    // Overlay: ((255 - 51) x 100 + 51 x 255) / 255 = 131; alpha 0 leaves the pixel.
    TestDib dst(2, 1, Bgra(100, 100, 100, 50)), overlay(2, 1, Bgra(255, 255, 255, 51));
    overlay.Set(1, 0, Bgra(0, 0, 0, 0));
    CLightEffect::Overlay2Images(dst.get(), overlay.get());
    EXPECT_EQ(dst.At(0, 0), Bgra(131, 131, 131, 50));
    EXPECT_EQ(dst.At(1, 0), Bgra(100, 100, 100, 50));

    // The band at half is brightest at the middle column and leaves far columns alone.
    TestDib img(200, 20, Bgra(40, 40, 40, 255));
    vertical.DoRender(img.get(), nullptr, 0.5);
    EXPECT_GT(img.At(100, 10) & 0xFF, 200u);
    EXPECT_EQ(img.At(20, 10), Bgra(40, 40, 40, 255));
    EXPECT_EQ(img.At(180, 10), Bgra(40, 40, 40, 255));
}

TEST(MotionBlur, BoxBlurForwardsThenBackwards) {
    CMotionBlurEffect blur;
    TestDib src(7, 1), dst(7, 1);
    for (int x = 0; x < 7; ++x)
        src.Set(x, 0, Bgra(10 * x, 0, 0, 255));
    // n = 5: columns 0..3 average forwards (repeating the last pixel), 4..6 backwards.
    blur.BuildBlurImage(dst.get(), src.get(), 5);
    const int want[7] = {20, 30, 40, 48, 20, 30, 40};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(int(dst.At(x, 0) & 0xFF), want[x]) << x;
    // n is cut to W - 2 and raised to 2.
    blur.BuildBlurImage(dst.get(), src.get(), 1000);
    EXPECT_EQ(int(dst.At(0, 0) & 0xFF), 20);
    blur.BuildBlurImage(dst.get(), src.get(), 0);
    EXPECT_EQ(int(dst.At(0, 0) & 0xFF), 5);
    // Narrower than 5 pixels: nothing.
    TestDib narrow(4, 1, 0x11223344), out(4, 1, 0x55667788);
    blur.BuildBlurImage(out.get(), narrow.get(), 2);
    EXPECT_EQ(out.CountNot(0x55667788), 0);
    // The fade: radius 120 at the start blurs stripes.
    TestDib stripes = Pattern(300, 3), faded = stripes;
    blur.DoRender(faded.get(), nullptr, 0.0);
    EXPECT_FALSE(faded.SamePixels(stripes));
}
