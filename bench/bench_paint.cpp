// The paint record's fills and the element's bevel pass on a 728 x 90 banner-sized object, each
// printed as its time relative to a baseline run in the same process: the solid fill of the
// same rectangle path for the five gradient types, one memcpy of the image for the bevel pass.
#include "dib/DibHelpers.h"
#include "model/element/ElementBase.h"
#include "model/paint/RenderPaint.h"

#include "bench/BenchGradient.h"
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 728, kHeight = 90;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

QelVecLib::CQelPathStorage Rectangle() {
    QelVecLib::CQelPathStorage path;
    path.move_to(0, 0);
    path.line_to(0, kHeight);
    path.line_to(kWidth, kHeight);
    path.line_to(kWidth, 0);
    path.close_polygon();
    return path;
}

void Fill(benchmark::State& state, const RenderPaint& paint) {
    DibPtr dib(CreateDibImage(kWidth, kHeight, 32, 0));
    QelVecLib::CQelPathStorage path = Rectangle();
    const QelVecLib::CQelTransMatrix identity;
    for (auto _ : state) {
        paint.Fill(dib.get(), path, identity, 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_SolidFill(benchmark::State& state) {
    RenderPaint paint;
    paint.m_crColor = 0x318DEF;
    Fill(state, paint);
}

void BM_GradientFill(benchmark::State& state) {
    RenderPaint paint;
    paint.m_nKind = RenderPaint::kGradient;
    paint.m_Gradient = RichPreset();
    paint.m_nGradientMode = static_cast<int>(state.range(0));
    paint.m_nAngle = 30;
    Fill(state, paint);
}

void BM_Memcpy(benchmark::State& state) {
    DibPtr a(CreateDibImage(kWidth, kHeight, 32, 0)), b(CreateDibImage(kWidth, kHeight, 32, 0));
    RunMemcpy(state, GetDibImageBits(b.get()), GetDibImageBits(a.get()), kBytes);
}

// The mask an opaque object gives: its area in grey 255 inside a margin of the bevel width.
class CBoxElement : public CElementBase {
public:
    BITMAPINFOHEADER* CreateBevelMask(const BITMAPINFOHEADER* rendered) const override {
        const int m = m_nBevelWidth;
        BITMAPINFOHEADER* mask =
            CreateDibImage(rendered->biWidth + 2 * m, rendered->biHeight + 2 * m, 8, 256);
        if (!mask)
            return nullptr;
        for (int y = 0; y < rendered->biHeight; ++y)
            std::memset(GetDibRow(mask, y + m) + m, 255, size_t(rendered->biWidth));
        return mask;
    }
};

// The whole pass: the mask made, blurred and used as the bump map.
void BM_Bevel(benchmark::State& state) {
    DibPtr object(CreateDibImage(kWidth, kHeight, 32, 0));
    std::memset(GetDibImageBits(object.get()), 0x80, kBytes);
    CBoxElement* element = new CBoxElement;
    element->AddRef();
    for (auto _ : state) {
        element->ApplyBevel(object.get());
        benchmark::ClobberMemory();
    }
    element->Release();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

BENCHMARK(BM_SolidFill);
BENCHMARK(BM_GradientFill)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Bevel);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGradient fill / solid fill of the same 728 x 90 rectangle path:\n");
    const char* modes[] = {"linear", "radial", "angle", "reflected", "diamond"};
    for (int m = 0; m < 5; ++m)
        PrintRatio(reporter, modes[m], "BM_GradientFill/" + std::to_string(m), "BM_SolidFill");
    std::printf("Bevel pass / memcpy of the 728 x 90 image:\n");
    PrintRatio(reporter, "bevel", "BM_Bevel", "BM_Memcpy");
    benchmark::Shutdown();
    return 0;
}
