// Rebuilding the outline of a two-line banner caption (Arial 32 points, layout, glyphs,
// kerning, flattening) against Qt building the glyph path of the same text and font in the same
// run. Target: a rebuild takes at most 3 times as long as Qt's path.
#include "model/text/TextContent.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

const char16_t* const kLines[] = {u"Summer Sale", u"Up to 50% off today!"};

void BM_QtTextPath(benchmark::State& state) {
    QFont font("Liberation Sans");
    font.setPixelSize(43);
    for (auto _ : state) {
        QPainterPath path;
        double y = 39;
        for (const char16_t* line : kLines) {
            path.addText(0, y, font, QString::fromUtf16(line));
            y += 48;
        }
        // Flattened as the text outline is.
        benchmark::DoNotOptimize(path.toSubpathPolygons());
    }
}

void BM_TextRebuildOutline(benchmark::State& state) {
    CTextContent text;
    text.m_Runs.RemoveAll();
    for (const char16_t* line : kLines) {
        CTextRun run;
        run.m_strFaceName = "Arial";
        run.m_nSize = 640;
        run.SetText(line);
        run.m_bLineBreak = 1;
        text.m_Runs.Add(run);
    }
    for (auto _ : state) {
        text.RebuildOutline();
        benchmark::DoNotOptimize(text.GetOutline().total_vertices());
    }
}

BENCHMARK(BM_QtTextPath);
BENCHMARK(BM_TextRebuildOutline);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto qt = reporter.times.find("BM_QtTextPath");
    const auto ours = reporter.times.find("BM_TextRebuildOutline");
    if (qt != reporter.times.end() && ours != reporter.times.end() && qt->second > 0)
        std::printf("\nText outline time, ours / Qt path (target <= 3): %.2f\n",
                    ours->second / qt->second);
    benchmark::Shutdown();
    return 0;
}
