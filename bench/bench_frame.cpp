// Drawing a frame of 20 mixed objects (gradient-filled shapes with drop shadows, images, texts)
// onto a 728 x 90 canvas at zoom 1, 2 and 1/2, the editing view's repaint, against one memcpy of
// the canvas in the same run. The objects are rendered once beforehand; only the drawing is
// timed. Prints each zoom's time per frame in memcpys of the canvas.
#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGearFactory.h"
#include "model/text/TextContent.h"

#include "bench/BenchObjects.h"
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 728, kHeight = 90;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

DibPtr MakeCanvas() {
    DibPtr dib(CreateSolidDib(kWidth, kHeight, RGB(255, 255, 255), 255));
    FillDibTransparencyCheckerboard(dib.get(), 0, 0);
    return dib;
}

// A picture with its own colours and alpha, from the classic LCG.
DibPtr MakePicture(int w, int h, uint32_t seed) {
    DibPtr dib(CreateTransparentDib(w, h));
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < w * 4; ++x) {
            seed = seed * 214013 + 2531011;
            row[x] = static_cast<BYTE>(seed >> 16);
        }
        for (int x = 0; x < w; ++x)
            row[x * 4 + 3] = 255; // opaque photographs, as imported
    }
    return dib;
}

// 10 shapes with gradients and shadows, 6 images, 4 texts, spread over the banner.
CAnimFrame* MakeFrame() {
    auto* frame = new CAnimFrame;
    frame->AddRef();
    for (int i = 0; i < 10; ++i) {
        auto* shape = new CShapeElement;
        CShapePathGear* box = CreateShapePathGear(i % 18, 60, 50);
        box->m_dLeft = 10 + i * 70;
        box->m_dTop = 10 + (i % 3) * 10;
        shape->SetPathGear(box);
        shape->m_FillPaint.m_nKind = RenderPaint::kGradient;
        shape->m_FillPaint.m_nGradientMode = i % 5;
        shape->m_dStrokeWidth = 2;
        AddObject(*frame, shape, CDibObject::kShape, CDibObject::kDropShadow);
    }
    for (int i = 0; i < 6; ++i) {
        auto* image = new CImageElement;
        image->SetImage(MakePicture(80, 40, 7 + i));
        image->GetFrame().m_dOriginX = 40 + i * 110;
        image->GetFrame().m_dOriginY = 25;
        AddObject(*frame, image, CDibObject::kImage, CDibObject::kNoShadow, 40 + i * 110, 25);
    }
    for (int i = 0; i < 4; ++i) {
        auto* text = new CShapeElement;
        auto* content = new CTextContent;
        content->m_dOriginX = 20 + i * 180;
        content->m_dOriginY = 20;
        text->SetPathGear(content);
        AddObject(*frame, text, CDibObject::kShape,
                  i % 2 ? CDibObject::kOuterGlow : CDibObject::kNoShadow);
    }
    return frame;
}

void BM_Memcpy(benchmark::State& state) {
    DibPtr source = MakeCanvas(), canvas = MakeCanvas();
    RunMemcpy(state, GetDibImageBits(canvas.get()), GetDibImageBits(source.get()), kBytes);
}

void BM_DrawFrame(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    CAnimFrame* frame = MakeFrame();
    DibPtr canvas = MakeCanvas();
    for (auto _ : state) {
        frame->DrawZoomed(canvas.get(), POINT{0, 0}, zoom);
        benchmark::ClobberMemory();
    }
    frame->Release();
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(2)->Arg(-2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.times.find("BM_Memcpy");
    if (base == reporter.times.end() || base->second <= 0)
        return 0;
    std::printf("\nTime per frame in memcpys of the 728 x 90 canvas (%s blends):\n",
                g_bMmxAvailable ? "Mmx" : "plain");
    for (const char* name : {"BM_DrawFrame/1", "BM_DrawFrame/2", "BM_DrawFrame/-2"}) {
        const auto it = reporter.times.find(name);
        if (it != reporter.times.end())
            std::printf("  %-16s %.2f\n", name, it->second / base->second);
    }
    benchmark::Shutdown();
    return 0;
}
