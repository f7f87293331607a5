// Gradient fills and the bevel pass over a 728 x 90 banner-sized image, each printed as its time
// relative to a baseline run in the same process: a solid fill of the same image for the
// gradients, one memcpy of the image for the bevel (mask blur + bump map).
#include "dib/DibHelpers.h"
#include "qel/transform/QelGaussianBlur.h"
#include "qel/transform/QelGradients.h"
#include "qel/transform/QelPixelBumpMap.h"

#include "bench/BenchGradient.h"
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 728, kHeight = 90, kBevel = 5;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

void BM_SolidFill(benchmark::State& state) {
    DibPtr dib(CreateDibImage(kWidth, kHeight, 32, 0));
    const BYTE pixel[4] = {0x31, 0x8D, 0xEF, 0xFF};
    for (auto _ : state) {
        BYTE* bits = GetDibImageBits(dib.get());
        for (size_t i = 0; i < kBytes; i += 4)
            std::memcpy(bits + i, pixel, 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

// The geometry the paint record gives each mode over a 728 x 90 area at 30 degrees.
std::unique_ptr<CQelSinglePixelProcessBase> MakeGradient(int mode,
                                                         const CQelGradientColorsDefine& d) {
    const int m = CQelGradientBase::kReplacePixels, cx = kWidth / 2, cy = kHeight / 2;
    switch (mode) {
    case 0:
        return std::make_unique<CQelLinearGradient>(d, 0, m, 286, 89, 441, 0);
    case 1:
        return std::make_unique<CQelRadialGradient>(d, 0, m, cx, cy, cx);
    case 2:
        return std::make_unique<CQelAngleGradient>(d, 0, m, cx, cy, 30);
    case 3:
        return std::make_unique<CQelReflectedGradient>(d, 0, m, 286, 89, 441, 0);
    default:
        return std::make_unique<CQelDiamondGradient>(d, 0, m, cx, cy, 30, cx);
    }
}

void BM_Gradient(benchmark::State& state) {
    const CQelGradientColorsDefine d = RichPreset();
    DibPtr dib(CreateDibImage(kWidth, kHeight, 32, 0));
    for (auto _ : state) {
        // Made per fill, as the paint record does.
        auto gradient = MakeGradient(static_cast<int>(state.range(0)), d);
        CQelObjImage image;
        image.Attach(dib.get());
        gradient->ProcessWholeImage(&image, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_Memcpy(benchmark::State& state) {
    DibPtr a(CreateDibImage(kWidth, kHeight, 32, 0)), b(CreateDibImage(kWidth, kHeight, 32, 0));
    RunMemcpy(state, GetDibImageBits(b.get()), GetDibImageBits(a.get()), kBytes);
}

// Blur of the grey mask (object plus the bevel width all round) and the bump map over the object.
void BM_Bevel(benchmark::State& state) {
    const int mw = kWidth + 2 * kBevel, mh = kHeight + 2 * kBevel;
    DibPtr object(CreateDibImage(kWidth, kHeight, 32, 0));
    std::memset(GetDibImageBits(object.get()), 0x80, kBytes);
    DibPtr mask(CreateDibImage(mw, mh, 8, 256)), fresh(CreateDibImage(mw, mh, 8, 256));
    for (int y = kBevel; y < kBevel + kHeight; ++y)
        std::memset(GetDibRow(fresh.get(), y) + kBevel, 255, kWidth);
    const size_t maskBytes = size_t(GetDibStride(mw, 8)) * mh;
    for (auto _ : state) {
        // The pass starts from a new mask each time.
        std::memcpy(GetDibImageBits(mask.get()), GetDibImageBits(fresh.get()), maskBytes);
        CQelObjImage image, height;
        image.Attach(object.get());
        height.Attach(mask.get());
        CQelGaussianBlurGrayImg blur(kBevel);
        height.SinglePixelProcessProc(&blur, nullptr);
        CQelPixelBumpMap bump(&height, 45, 45, kBevel, 1);
        image.SinglePixelProcessProc(&bump, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

BENCHMARK(BM_SolidFill);
BENCHMARK(BM_Gradient)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Bevel);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGradient fill time / solid fill time (728 x 90):\n");
    const char* modes[] = {"linear", "radial", "angle", "reflected", "diamond"};
    for (int m = 0; m < 5; ++m)
        PrintRatio(reporter, modes[m], "BM_Gradient/" + std::to_string(m), "BM_SolidFill");
    std::printf("Bevel pass time / memcpy time (728 x 90):\n");
    PrintRatio(reporter, "bevel", "BM_Bevel", "BM_Memcpy");
    benchmark::Shutdown();
    return 0;
}
