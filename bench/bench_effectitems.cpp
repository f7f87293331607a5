// All 10 steps of each of the 40 effect items for a 728 x 90 frame of 10 objects, against
// rendering that frame once in the same run. The steps are built from the frame's snapshot as
// the effects bar builds them (frame mode, entering). Prints each ratio and the slowest items.
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/StepItemBuild.h"
#include "dib/DibHelpers.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

#include "bench/BenchRatio.h"
#include "bench/EffectBanner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace effectbench;

// The steps of one full pass, shared by the timed loop, the total given to RenderStep and the
// printed text. A printed ratio covers the whole pass: 10.0 means that one step costs about as
// much as one render of the frame.
constexpr int kSteps = 10;

// The reference taken here belongs to the caller; Scene gives it back in its destructor.
CAnimFrame* NewFrame() {
    auto* frame = new CAnimFrame;
    FillBannerFrame(*frame);
    frame->AddRef();
    return frame;
}

// The whole frame as one object at (0, 0), as the effects bar's snapshot holds it.
CObjItem* NewSnapshot(const CAnimFrame& frame) {
    auto* item = new CObjItem;
    item->SetObject(
        NewImageDrawable(DibPtr(frame.RenderToDib(nullptr, kWidth, kHeight)), POINT{0, 0}));
    item->AddRef();
    return item;
}

// Built once and shared by every benchmark. Members initialize in declaration order, so frame must
// stay above snapshot, which is rendered from it.
struct Scene {
    CAnimFrame* frame = NewFrame();
    CObjItem* snapshot = NewSnapshot(*frame);
    CEffectItemSet items;
    Scene() {
        // Clearing the flag puts every item in frame mode before any step is rendered.
        for (int i = 0; i < kEffectItemCount; ++i)
            items.GetItem(i)->m_dwFlags &= ~EffectFlags::kObjectChosen;
    }
    ~Scene() {
        snapshot->Release();
        frame->Release();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_RenderFrame(benchmark::State& state) {
    const CAnimFrame& frame = *TheScene().frame;
    for (auto _ : state) {
        DibPtr image(frame.RenderToDib(nullptr, kWidth, kHeight));
        benchmark::ClobberMemory();
    }
}

void BM_Item(benchmark::State& state, int index) {
    Scene& scene = TheScene();
    CTransitionEffect* item = scene.items.GetItem(index);
    int shown = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            // RenderStep may return null for a step that shows nothing; such a step is still timed
            // but not counted.
            if (CObjItem* step = item->RenderStep(scene.snapshot, i, kSteps)) {
                ++shown;
                // Taking and dropping a reference lets go of the step inside the timed loop, so
                // what that release frees is part of the measured cost.
                step->AddRef();
                step->Release();
            }
        }
        benchmark::ClobberMemory();
    }
    // shown adds up over all iterations, so the division gives the steps per pass: 24 steps in 3
    // iterations report 8.
    state.counters["steps"] = double(shown) / double(state.iterations());
}

// Used both to register a benchmark and to find its time afterwards, so the two must agree. The
// index keeps names distinct even if two items share one. The first call also builds the scene,
// before anything is timed.
std::string BenchName(int index) {
    std::string name = TheScene().items.GetItem(index)->GetName();
    std::replace(name.begin(), name.end(), ' ', '_');
    return "BM_" + std::to_string(index) + "_" + name;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_RenderFrame", BM_RenderFrame)->Unit(benchmark::kMicrosecond);
    for (int i = 0; i < kEffectItemCount; ++i)
        benchmark::RegisterBenchmark(BenchName(i).c_str(), BM_Item, i)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.times.find("BM_RenderFrame");
    // A benchmark filter can leave the base out, and the ratios below divide by it.
    if (base == reporter.times.end() || base->second <= 0)
        return 0;
    std::printf("\n%d steps of a %d x %d frame of %d objects, time / one render of the frame "
                "(render %.1f us):\n",
                kSteps, kWidth, kHeight, kObjects, base->second * 1e6);
    std::vector<std::pair<double, std::string>> ranked;
    for (int i = 0; i < kEffectItemCount; ++i) {
        const auto it = reporter.times.find(BenchName(i));
        // Items that a filter left out are skipped.
        if (it == reporter.times.end())
            continue;
        const std::string name = TheScene().items.GetItem(i)->GetName();
        std::printf("  %2d %-22s %8.1f  (%7.2f ms for %d steps)\n", i, name.c_str(),
                    it->second / base->second, it->second * 1e3, kSteps);
        ranked.emplace_back(it->second, name);
    }
    // Sorting through reverse iterators puts the largest time first; the loop below copes with
    // fewer than five entries.
    std::sort(ranked.rbegin(), ranked.rend());
    std::printf("Slowest:");
    for (size_t k = 0; k < std::min<size_t>(5, ranked.size()); ++k)
        std::printf(" %s %.1f x,", ranked[k].second.c_str(), ranked[k].first / base->second);
    std::printf("\n");
    benchmark::Shutdown();
    return 0;
}
