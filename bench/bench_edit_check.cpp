// The limit check that ends every property edit and every drag, on a 728 x 90 banner of 10,000
// frames of three objects each (and of 1,000, to show that it does not grow): the document's
// running total against the walk the check used to make, kept here as the baseline (one walk to
// find whether the object is in the document, one to count every render). Target: at most
// 0.05 ms at 10,000 frames and at least 100 times faster than the walk.
#include "BenchRatio.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/limits/DocLimitChecks.h"
#include "model/limits/ObjectLimits.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

CVantoraApp& App() {
    static CVantoraApp app;
    return app;
}

// Counted from their outlines: a check reads no image, so none is rendered.
CObjItem* NewShapeItem(int kind, double w, double h) {
    auto* shape = new CShapeElement;
    shape->SetPathGear(CreateShapePathGear(kind, w, h));
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(shape);
    auto* item = new CObjItem;
    item->SetObject(object);
    return item;
}

CVantoraDoc& Banner(int frames) {
    static std::map<int, std::unique_ptr<CVantoraDoc>> docs;
    auto& doc = docs[frames];
    if (!doc) {
        App();
        doc = std::make_unique<CVantoraDoc>();
        doc->CreateNewBanner(728, 90, PathGearType::Rectangle, 0xFFFFFF);
        for (int f = 0; f < frames; ++f) {
            auto* frame = new CAnimFrame;
            frame->m_ObjList.AddTail(NewShapeItem(PathGearType::RoundRect, 200, 70));
            frame->m_ObjList.AddTail(NewShapeItem(PathGearType::Star, 70, 70));
            frame->m_ObjList.AddTail(NewShapeItem(PathGearType::Ellipse, 120, 40));
            doc->AddFrame(frame);
        }
    }
    return *doc;
}

// The check as it was: the object looked for among every item, then every render counted.
ELimit WalkingCheck(const CVantoraDoc& doc, const CObjItem& item) {
    double pixels = 0;
    if (const ELimit limit = CheckItem(item, &pixels); limit != ELimit::kNone)
        return limit;
    bool inDocument = doc.GetBackgroundItem() == &item;
    for (const CAnimFrame* frame : doc.GetFrames())
        for (const CObjItem* other : frame->m_ObjList)
            inDocument = inDocument || other == &item;
    const double total = CountDocumentPixels(doc) + (inDocument ? 0 : pixels);
    return total <= DocLimits::kMaxTotalPixels ? ELimit::kNone : ELimit::kTotalPixels;
}

// The middle frame's star, grown in place as a size edit grows it before the check.
void Check(benchmark::State& state, bool walking) {
    CVantoraDoc& doc = Banner(int(state.range(0)));
    CObjItem* item = *std::next(doc.GetFrame(doc.GetFrameCount() / 2)->m_ObjList.begin());
    auto* star = static_cast<CShapePathGear*>(item->GetObject()->GetContent()->GetPathGear());
    for (auto _ : state) {
        star->m_dWidth = 71;
        const ELimit limit = walking ? WalkingCheck(doc, *item) : CheckObjectRender(doc, *item);
        benchmark::DoNotOptimize(limit);
        star->m_dWidth = 70;
    }
}

void BM_RunningTotalCheck(benchmark::State& state) {
    Check(state, false);
}

void BM_WalkingCheck(benchmark::State& state) {
    Check(state, true);
}

BENCHMARK(BM_RunningTotalCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkingCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string running = "BM_RunningTotalCheck/10000", walking = "BM_WalkingCheck/10000";
    if (reporter.times.count(running) && reporter.times.count(walking)) {
        const double ms = reporter.times[running] * 1e3;
        std::printf("\nthe check at 10,000 frames: %.5f ms (at most 0.05), %.0f times faster than "
                    "the walk (at least 100)\n",
                    ms, 1.0 / reporter.Ratio(running, walking));
    }
    benchmark::Shutdown();
    return 0;
}
