// Actual-size blends of a 728 x 90 object with varied alpha onto a 728 x 90 canvas, both
// variants, against memcpy of the same bytes in the same run. Target: each blend at no less than
// 1/4 of memcpy's speed.
#include "dib/Compositing.h"
#include "dib/DibHelpers.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 728, kHeight = 90;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

// Object whose every pixel has its own colour and alpha (0..255, from the classic LCG), so that
// no group of pixels takes a shortcut more often than a real anti-aliased picture would.
DibPtr MakeObject() {
    DibPtr dib(CreateTransparentDib(kWidth, kHeight));
    uint32_t seed = 12345;
    BYTE* bits = GetDibImageBits(dib.get());
    for (size_t i = 0; i < kBytes; ++i) {
        seed = seed * 214013 + 2531011;
        bits[i] = static_cast<BYTE>(seed >> 16);
    }
    return dib;
}

DibPtr MakeCanvas() {
    DibPtr dib(CreateSolidDib(kWidth, kHeight, RGB(40, 90, 160), 255));
    FillDibTransparencyCheckerboard(dib.get(), 0, 0);
    return dib;
}

void BM_Memcpy(benchmark::State& state) {
    DibPtr object = MakeObject(), canvas = MakeCanvas();
    RunMemcpy(state, GetDibImageBits(canvas.get()), GetDibImageBits(object.get()), kBytes);
}

template <void (*Blend)(BITMAPINFOHEADER*, POINT, const BITMAPINFOHEADER*, POINT, int)>
void BM_Blend(benchmark::State& state) {
    DibPtr object = MakeObject(), canvas = MakeCanvas();
    for (auto _ : state) {
        Blend(canvas.get(), POINT{0, 0}, object.get(), POINT{0, 0}, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Blend<BlendDibMmx>)->Name("BM_BlendDibMmx");
BENCHMARK(BM_Blend<BlendDib>)->Name("BM_BlendDib");

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.times.find("BM_Memcpy");
    if (base == reporter.times.end())
        return 0;
    std::printf("\nBlend speed / memcpy speed (target >= 0.25):\n");
    for (const char* name : {"BM_BlendDibMmx", "BM_BlendDib"}) {
        const auto it = reporter.times.find(name);
        if (it != reporter.times.end() && it->second > 0)
            std::printf("  %-16s %.3f\n", name, base->second / it->second);
    }
    benchmark::Shutdown();
    return 0;
}
