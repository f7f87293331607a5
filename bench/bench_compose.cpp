// The editing view's repaint of a small part of a large banner against the repaint of the whole:
// a 64 x 64 clip of a 2000 x 2000 banner with its background and 30 objects (shapes with
// gradients and shadows, images, texts) composed at actual size, both in the same run. The clip
// must cost under 2% of the whole; prints the ratio.
#include "bench/BenchObjects.h"
#include "bench/BenchRatio.h"

#include "dib/Compositing.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGearFactory.h"
#include "model/text/TextContent.h"
#include "shell/BannerCanvas.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kSide = 2000;
constexpr int kClip = 64;

// A picture with its own colours, opaque, from the classic LCG.
DibPtr MakePicture(int w, int h, uint32_t seed) {
    DibPtr dib(CreateTransparentDib(w, h));
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 214013 + 2531011;
            const uint32_t v = seed >> 8;
            row[x * 4] = BYTE(v);
            row[x * 4 + 1] = BYTE(v >> 8);
            row[x * 4 + 2] = BYTE(v >> 16);
            row[x * 4 + 3] = 255;
        }
    }
    return dib;
}

// 16 large shapes, 8 images and 6 texts spread over the whole banner.
void FillFrame(CAnimFrame& frame) {
    for (int i = 0; i < 16; ++i) {
        auto* shape = new CShapeElement;
        CShapePathGear* box = CreateShapePathGear(i % 18, 420, 360);
        box->m_dLeft = 40 + (i % 4) * 480;
        box->m_dTop = 40 + (i / 4) * 480;
        shape->SetPathGear(box);
        shape->m_FillPaint.m_nKind = RenderPaint::kGradient;
        shape->m_FillPaint.m_nGradientMode = i % 5;
        shape->m_dStrokeWidth = 3;
        AddObject(frame, shape, CDibObject::kShape, CDibObject::kDropShadow, 0, 0);
    }
    for (int i = 0; i < 8; ++i) {
        auto* image = new CImageElement;
        image->SetImage(MakePicture(500, 300, 11 + i));
        const int x = 100 + (i % 4) * 450, y = 250 + (i / 4) * 900;
        image->GetFrame().m_dOriginX = x;
        image->GetFrame().m_dOriginY = y;
        AddObject(frame, image, CDibObject::kImage, CDibObject::kNoShadow, x, y);
    }
    for (int i = 0; i < 6; ++i) {
        auto* text = new CShapeElement;
        auto* content = new CTextContent;
        content->m_dOriginX = 150 + (i % 3) * 600;
        content->m_dOriginY = 700 + (i / 3) * 600;
        text->SetPathGear(content);
        AddObject(frame, text, CDibObject::kShape, CDibObject::kOuterGlow, 0, 0);
    }
}

struct SBanner {
    CVantoraApp app;
    CVantoraDoc doc;
    CAnimFrame* frame = new CAnimFrame;

    SBanner() {
        doc.m_nWidth = doc.m_nHeight = kSide;
        doc.CreateNewBanner(kSide, kSide, 0, RGB(240, 240, 255));
        doc.AddFrame(frame);
        FillFrame(*frame);
    }
};

SBanner& Banner() {
    static SBanner banner;
    return banner;
}

void Compose(benchmark::State& state, const RECT& area) {
    SBanner& banner = Banner();
    for (auto _ : state) {
        DibPtr part = ComposeBannerArea(banner.doc, banner.frame, 1, area);
        benchmark::DoNotOptimize(part.get());
    }
}

void BM_ComposeWhole(benchmark::State& state) {
    Compose(state, RECT{0, 0, kSide, kSide});
}

void BM_ComposeClip(benchmark::State& state) {
    // Where shapes, a shadow and an image overlap.
    const int at = 960;
    Compose(state, RECT{at, at, at + kClip, at + kClip});
}

BENCHMARK(BM_ComposeWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeClip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.Ratio("BM_ComposeClip", "BM_ComposeWhole");
    if (ratio >= 0)
        std::printf("\nA 64 x 64 repaint costs %.3f%% of the whole 2000 x 2000 banner "
                    "(target: under 2%%).\n",
                    ratio * 100);
    benchmark::Shutdown();
    return 0;
}
