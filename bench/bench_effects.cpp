// One step of a 728 x 90 transition at progress 0.5 for every effect class, against one memcpy
// of the image in the same run. The effects preview renders a step on a 10 ms timer: every
// effect must take well under that. Prints each ratio, their geometric mean and the slowest.
#include "effects/QelImgEffect.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace QelImgEffectLib;

namespace {

constexpr int kWidth = 728, kHeight = 90;
// 728 x 90 x 4 = 262,080 bytes of pixels, without the header. Rows of 32-bit pixels need no
// padding, so this is the exact size.
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;
constexpr double kProgress = 0.5;

// A packed 32-bit DIB with a picture of varied opaque colours (classic LCG).
struct Image {
    // Header and pixels lie in one block: the first 10 words are the 40-byte header and the pixels
    // follow at once. Using 32-bit words keeps both aligned.
    std::vector<uint32_t> words;
    explicit Image(int w, int h, bool picture) : words(10 + size_t(w) * size_t(h)) {
        // Zeroing the header leaves the compression field at uncompressed RGB; the positive height
        // set below makes the rows bottom-up.
        BITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = 32;
        std::memcpy(words.data(), &header, sizeof header);
        uint32_t seed = 12345;
        for (size_t i = 10; i < words.size(); ++i) {
            seed = seed * 214013u + 2531011u;
            // The shift leaves 24 bits of colour with an empty top byte, which the mask fills with
            // alpha 255. Without a picture each pixel is white with alpha 0. The fixed seed gives
            // the same picture in every run.
            words[i] = picture ? (0xFF000000u | (seed >> 8)) : 0x00FFFFFFu;
        }
    }
    BITMAPINFOHEADER* get() { return reinterpret_cast<BITMAPINFOHEADER*>(words.data()); }
    void* bits() { return words.data() + 10; }
};

// One row of the benchmark table. Names must be unique, because the results are looked up by them.
// destSize defaults to the source's size and is replaced where a step draws into an image of
// another size.
struct Case {
    std::string name;
    std::function<void(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)> step;
    std::function<tagSIZE()> destSize = [] { return tagSIZE{kWidth, kHeight}; };
};

// The effect is held by a shared pointer because std::function needs a copyable callable and the
// cases themselves are copied. All copies therefore use one effect object, constructed once
// outside the timed loop, and any state it keeps carries over from step to step.
template <class T, class... Args> Case Render(const char* name, Args... args) {
    auto effect = std::make_shared<T>(args...);
    return {name, [effect](BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src) {
                effect->DoRender(dst, src, kProgress);
            }};
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        Render<CShapeWipeEffect>("ShapeWipe"),
        Render<CClockWipeEffect>("ClockWipe", false, 4, 2),
        Render<CStarWipeEffect>("StarWipe"),
        Render<CIrisWipeEffect>("IrisWipe"),
        Render<CLinesWipeEffect>("LinesWipe", 45, 8),
        Render<CArcsWipeEffect>("ArcsWipe", 8),
        Render<CRotateRectangleEffect>("RotateRectangle", false),
        Render<CEyeOpenEffect>("EyeOpen"),
        Render<CSweepWipeEffect>("SweepWipe", 270),
        Render<CCirclesWipeEffect>("CirclesWipe", 8),
        Render<CDiamondWipeEffect>("DiamondWipe", 8),
        Render<CRandomWipeEffect>("RandomWipe"),
        Render<CMosaicEffect>("Mosaic", 8),
        Render<CDirectionSenseMosaicEffect>("DirectionSenseMosaic", 8, 0),
        Render<CThawingEffect>("Thawing", 40),
        Render<CNarrowBarsEffect>("NarrowBars", 1),
        Render<CJalousieEffect>("Jalousie", false, 0.1),
        Render<CBarsEffect>("Bars", true, 0.1),
        Render<CRowSpreadEffect>("RowSpread", 2, 0.1),
        Render<CQuatersSliderEffect>("QuatersSlider"),
        Render<CGate3DEffect>("Gate3D", 0),
        Render<CFlip3DEffect>("Flip3D", true, false),
        Render<CRotate3DEffect>("Rotate3D", 0),
        Render<CRotateEffect>("Rotate", 0),
        Render<CTurnPageEffect>("TurnPage"),
        Render<CWaveEffect>("Wave", 30),
        Render<CGrayEffect>("Gray"),
        Render<CEmbossEffect>("Emboss"),
        Render<CBrightnessContrastEffect>("BrightnessContrast", 100, 0),
        Render<CNoiseEffect>("Noise", 100),
        Render<CLightEffect>("Light", 135, 3, 10),
        Render<CMotionBlurEffect>("MotionBlur"),
    };
    auto roll = std::make_shared<CSideRollEffect>(0, 0.3);
    // The destination's size comes from the effect itself, asked at the same progress as the step,
    // so the two must go on using kProgress together. The blank probe stands in for the source,
    // with the same dimensions.
    cases.push_back({"SideRoll",
                     [roll](BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src) {
                         roll->DoRender(dst, src, kProgress);
                     },
                     [roll] {
                         Image probe(kWidth, kHeight, false);
                         return roll->CalcuDIBDimension(probe.get(), kProgress);
                     }});
    // The zoom renders through its two methods: step 5 of 10.
    auto zoom = std::make_shared<CZoomEffect>();
    // Zooming in keeps the default destination of 728 x 90; both zoom cases share one effect
    // object.
    cases.push_back({"ZoomIn", [zoom](BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src) {
                         zoom->CreateZoomInBitmap(dst, src, 5, 10, 1);
                     }});
    cases.push_back(
        {"ZoomOut",
         [zoom](BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src) {
             zoom->CreateZoomOutBitmap(dst, src, 5, 10, 1);
         },
         [] {
             // The size for step 5 of 10, rounded to the nearest pixel: 728 x 6 / 11 = 397.09
             // gives 397 and 90 x 6 / 11 = 49.09 gives 49. It belongs to the step arguments above,
             // so change them together.
             return tagSIZE{int(kWidth * 6 / 11.0 + 0.5), int(kHeight * 6 / 11.0 + 0.5)};
         }});
    return cases;
}

void BM_Memcpy(benchmark::State& state) {
    Image src(kWidth, kHeight, true), dst(kWidth, kHeight, false);
    RunMemcpy(state, dst.bits(), src.bits(), kBytes);
}

// Both images and the destination's size are made before the loop, so only the step is timed. The
// destination is not cleared between iterations: each step after the first draws over the result
// of the one before.
void BM_Effect(benchmark::State& state, const Case& c) {
    Image src(kWidth, kHeight, true);
    const tagSIZE size = c.destSize();
    Image dst(size.cx, size.cy, false);
    for (auto _ : state) {
        c.step(dst.get(), src.get());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv) {
    // Kept for the whole run: the same list registers the benchmarks and later sets the order of
    // the printed rows.
    const std::vector<Case> cases = Cases();
    benchmark::RegisterBenchmark("BM_Memcpy", BM_Memcpy);
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(("BM_" + c.name).c_str(), BM_Effect, c)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.times.find("BM_Memcpy");
    // Every ratio divides by the memcpy time, so nothing is printed if a filter left it out.
    if (base == reporter.times.end() || base->second <= 0)
        return 0;
    std::printf("\nOne 728 x 90 step at p = 0.5, time / memcpy of the image (memcpy %.2f us):\n",
                base->second * 1e6);
    // The geometric mean is the exponential of the average logarithm, which keeps one very slow
    // effect from dominating: ratios of 2 and 8 give 4, where the plain average is 5.
    double logSum = 0;
    int count = 0;
    std::string slowest;
    double slowestTime = 0;
    for (const Case& c : cases) {
        const auto it = reporter.times.find("BM_" + c.name);
        if (it == reporter.times.end())
            continue;
        const double ratio = it->second / base->second;
        std::printf("  %-22s %10.1f  (%8.3f ms)\n", c.name.c_str(), ratio, it->second * 1e3);
        // The base wipe's empty outline draws nothing: it is listed but not averaged.
        if (ratio > 0 && c.name != "ShapeWipe") {
            // The ratio is above 0 here, as the logarithm requires.
            logSum += std::log(ratio);
            ++count;
        }
        // Every listed effect competes here, including the one kept out of the mean; on a tie the
        // earlier case stays.
        if (it->second > slowestTime)
            slowestTime = it->second, slowest = c.name;
    }
    // A filter may leave no case to average, and the division needs at least one.
    if (count > 0)
        std::printf("Geometric mean: %.1f x memcpy\n", std::exp(logSum / count));
    // The budget is only printed for comparison; the exit code does not depend on it.
    std::printf("Slowest: %s at %.3f ms per step (budget 10 ms)\n", slowest.c_str(),
                slowestTime * 1e3);
    benchmark::Shutdown();
    return 0;
}
