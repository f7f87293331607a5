// Quantising and dithering a 728 x 90 banner frame (three-channel gradient with anti-aliased
// text-like strokes), printed as its time relative to one memcpy of the same 24-bit image in the
// same run. Also the palette pass alone and the mapping without dither.
#include "dib/DibHelpers.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 728, kHeight = 90;
const size_t kBytes = size_t(GetDibStride(kWidth, 24)) * kHeight;

// Distance from (x, y) to the outline of "glyphs": rings and bars along a text line.
double GlyphDistance(double x, double y) {
    double best = 1e9;
    for (int i = 0; i < 14; ++i) {
        const double cx = 60 + i * 44, cy = 45;
        if (i % 3 == 0) {
            const double d = std::fabs(std::hypot(x - cx, y - cy) - 14) - 3;
            best = std::min(best, d);
        } else {
            const double dx = std::fabs(x - cx) - (i % 3 == 1 ? 3 : 12);
            const double dy = std::fabs(y - cy) - (i % 3 == 1 ? 18 : 3);
            best = std::min(best, std::max(dx, dy));
        }
    }
    return best;
}

DibPtr BannerImage() {
    DibPtr dib(CreateDibImage(kWidth, kHeight, 24, 0));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double r = x * 255.0 / 727, g = 40 + y * 160.0 / 89,
                         b = 255 - (x * 180.0 / 727 + y * 40.0 / 89);
            // Coverage of the glyphs with a one-pixel soft edge, text in dark navy.
            const double a = std::clamp(0.5 - GlyphDistance(x + 0.5, y + 0.5), 0.0, 1.0);
            BYTE* p = GetDibRow(dib.get(), y) + 3 * x;
            p[2] = BYTE(r * (1 - a) + 20 * a + 0.5);
            p[1] = BYTE(g * (1 - a) + 24 * a + 0.5);
            p[0] = BYTE(b * (1 - a) + 70 * a + 0.5);
        }
    return dib;
}

void BM_Memcpy(benchmark::State& state) {
    DibPtr a = BannerImage(), b(CreateDibImage(kWidth, kHeight, 24, 0));
    RunMemcpy(state, GetDibImageBits(b.get()), GetDibImageBits(a.get()), kBytes);
}

// range(0): 0 palette only, 1 palette and nearest mapping, 2 palette and dither.
void BM_Quantize(benchmark::State& state) {
    DibPtr image = BannerImage();
    CQelObjImage wrapped;
    wrapped.Attach(image.get());
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CQelQColorQuantizer::m_nLeafs = 0;
        CQelQColorQuantizer q(255);
        q.PickColorBitmap(&wrapped, nullptr, nullptr);
        q.FillPalette();
        DibPtr out;
        if (mode > 0)
            q.DitherBitmap(&wrapped, nullptr, out, mode == 2 ? kQelDitherPattern : kQelDitherNone,
                           100, nullptr);
        benchmark::DoNotOptimize(out.get());
    }
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Quantize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void PrintRatio(const RatioReporter& r, const char* label, const std::string& name) {
    const auto it = r.times.find(name), base = r.times.find("BM_Memcpy");
    if (it != r.times.end() && base != r.times.end() && base->second > 0)
        std::printf("  %-22s %8.0f x  (%.2f ms)\n", label, it->second / base->second,
                    it->second * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nQuantising a 728 x 90 banner frame to 255 colours, time / one memcpy of it:\n");
    PrintRatio(reporter, "palette", "BM_Quantize/0");
    PrintRatio(reporter, "palette + nearest", "BM_Quantize/1");
    PrintRatio(reporter, "palette + dither", "BM_Quantize/2");
    benchmark::Shutdown();
    return 0;
}
