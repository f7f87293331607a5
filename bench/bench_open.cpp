// Opening big projects from their files, as File > Open does (OpenProjects.h): the 728 x 90
// banner of 1,000 frames and the 2000 x 2000 banner of 60 objects, saved once into the process's
// private folder, then opened into a fresh document at every iteration.
//
// The figure that matters is each open against the same open on another build (the commit to
// compare with), run in turn by bench/open_memory.sh; alone, the program prints its times.
#include "OpenProjects.h"

#include "platform/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void Open(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        auto doc = std::make_unique<CVantoraDoc>();
        doc->OnOpenDocument(path);
        benchmark::DoNotOptimize(doc->GetFrameCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_OpenTexts(benchmark::State& state) {
    static const std::string path = [] {
        const std::string p = GetPrivateTempPath("open-texts.vtb");
        openprojects::TextsProject(1000, p);
        return p;
    }();
    Open(state, path);
}

void BM_OpenLarge(benchmark::State& state) {
    static const std::string path = [] {
        const std::string p = GetPrivateTempPath("open-large.vtb");
        openprojects::LargeProject(p);
        return p;
    }();
    Open(state, path);
}

BENCHMARK(BM_OpenTexts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_OpenLarge)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
