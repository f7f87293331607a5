// Building 100 frames of "Dissolve" and of "Light" from a 728 x 90 frame of 10 objects into a
// document (frame mode, entering), against the same 100 RenderStep calls on the frame's
// snapshot in the same run. The build's own work (frames, names, the command, putting them in
// place) must stay within 1.2 times the steps themselves.
#include "animation/effects/EffectFrameBuilder.h"
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/StepItemBuild.h"
#include "dib/DibHelpers.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"

#include "bench/BenchRatio.h"
#include "bench/EffectBanner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace effectbench;

constexpr int kSteps = 100;

// A document of one banner frame: a picture of the banner's size under 9 overlapping objects.
struct Scene {
    CVantoraApp app;
    CVantoraDoc doc;
    CEffectItemSet items;
    CEffectFrameBuilder builder;
    CAnimFrame* frame = new CAnimFrame;

    Scene() {
        doc.m_nWidth = kWidth;
        doc.m_nHeight = kHeight;
        FillBannerFrame(*frame);
        doc.AddFrame(frame);
        builder.TakeFrameSnapshot(frame, kWidth, kHeight);
        for (int i = 0; i < kEffectItemCount; ++i)
            items.GetItem(i)->m_dwFlags &= ~EffectFlags::kObjectChosen;
    }
    // The document back to its one frame and an empty history.
    void Reset() {
        doc.m_UndoManager.Clear();
        while (doc.GetFrameCount() > 1)
            doc.RemoveFrameAt(doc.GetFrame(0) == frame ? 1 : 0);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

CTransitionEffect& ItemNamed(const std::string& name) {
    CEffectItemSet& items = TheScene().items;
    for (int i = 0; i < kEffectItemCount; ++i)
        if (items.GetItem(i)->GetName() == name)
            return *items.GetItem(i);
    return *items.GetItem(0);
}

void BM_Steps(benchmark::State& state, const std::string& name) {
    Scene& scene = TheScene();
    CTransitionEffect& item = ItemNamed(name);
    std::vector<CObjItem*> steps;
    steps.reserve(kSteps);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            steps.push_back(SafeAddRef(item.RenderStep(scene.builder.GetSnapshot(), i, kSteps)));
        benchmark::ClobberMemory();
        // The build keeps its steps too; neither side pays for freeing them.
        state.PauseTiming();
        for (CObjItem*& step : steps)
            SafeRelease(step);
        steps.clear();
        state.ResumeTiming();
    }
}

void BM_Build(benchmark::State& state, const std::string& name) {
    Scene& scene = TheScene();
    CTransitionEffect& item = ItemNamed(name);
    const SEffectFrameSettings settings{kSteps, 20, 50};
    for (auto _ : state) {
        const EEffectBuildResult result =
            scene.builder.ApplyEffectToFrames(scene.doc, scene.frame, item, settings);
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (result != EEffectBuildResult::kBuilt || scene.doc.GetFrameCount() != kSteps + 1)
            state.SkipWithError("the build failed");
        scene.Reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> names = {"Dissolve", "Light"};
    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("BM_Steps/" + name).c_str(), BM_Steps, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Build/" + name).c_str(), BM_Build, name)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nBuilding %d frames of %d x %d, time / the same %d steps (target 1.2 at most):\n",
                kSteps, kWidth, kHeight, kSteps);
    for (const std::string& name : names)
        std::printf("  %-10s %.3f\n", name.c_str(),
                    reporter.Ratio("BM_Build/" + name, "BM_Steps/" + name));
    benchmark::Shutdown();
    return 0;
}
