// Anti-aliased solid fill of a star over a 728 x 90 banner: the vector library against Qt's
// raster QPainter filling the same path in the same run. Target: ours at least twice as fast.
#include "qel/vector/QelVectorRender.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds one ten-corner star and times two anti-aliased fills of it, one through
// CQelRenderVectorObj into a raw DIB block and one through QPainter into a QImage. Both benchmarks
// take their corners from StarPoints and use the same size and colour, so their times can be
// compared. After the run, main looks both times up by benchmark name and prints their quotient.
constexpr int kWidth = 728;
constexpr int kHeight = 90;
// Red is 0x33, green 0x66 and blue 0xCC, the same opaque colour the QPainter benchmark passes as
// QColor(0x33, 0x66, 0xCC).
constexpr DWORD kPaint = 0xFFCC6633; // 0xAABBGGRR

// The ten corners of a five-pointed star spanning the banner.
std::vector<std::pair<double, double>> StarPoints() {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        // Even corners reach the banner's edge and odd ones 0.45 of the way: i = 0 has angle -90
        // degrees and lands on (364, 0).
        const double r = i % 2 ? 0.45 : 1.0;
        points.push_back({kWidth / 2.0 + r * std::cos(a) * kWidth / 2.0,
                          kHeight / 2.0 + r * std::sin(a) * kHeight / 2.0});
    }
    return points;
}

// A 32-bit bottom-up DIB of opaque white.
std::vector<uint64_t> WhiteDib() {
    // Elements of uint64_t keep the header aligned for the later cast. The division rounds down,
    // so the extra element covers any remainder.
    std::vector<uint64_t> block((sizeof(BITMAPINFOHEADER) + size_t(kWidth) * kHeight * 4) / 8 + 1);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = kWidth;
    h.biHeight = kHeight;
    h.biPlanes = 1;
    h.biBitCount = 32;
    std::memcpy(block.data(), &h, sizeof h);
    std::memset(reinterpret_cast<BYTE*>(block.data()) + sizeof h, 0xFF,
                size_t(kWidth) * kHeight * 4);
    return block;
}

void BM_QelStarFill(benchmark::State& state) {
    QelVecLib::CQelPathStorage star;
    bool first = true;
    for (auto [x, y] : StarPoints()) {
        if (first)
            star.move_to(x, y);
        else
            star.line_to(x, y);
        first = false;
    }
    star.close_polygon();
    std::vector<uint64_t> dib = WhiteDib();
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    const QelVecLib::CQelTransMatrix identity;
    for (auto _ : state) {
        // Object creation and path insertion are timed along with the fill; only the star's own
        // storage is built beforehand.
        QelVecLib::CQelRenderVectorObj obj;
        obj.AddShapePath(star, identity);
        obj.FillSolidColor(header, kPaint, 0);
        benchmark::DoNotOptimize(dib.data());
    }
}

void BM_QPainterStarFill(benchmark::State& state) {
    QPainterPath star;
    bool first = true;
    for (auto [x, y] : StarPoints()) {
        if (first)
            star.moveTo(x, y);
        else
            star.lineTo(x, y);
        first = false;
    }
    star.closeSubpath();
    star.setFillRule(Qt::WindingFill);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QColor paint(0x33, 0x66, 0xCC);
    // The image is not reset to white between passes, so edge pixels blend over the previous
    // result.
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(star, paint);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_QPainterStarFill);
BENCHMARK(BM_QelStarFill);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto qt = reporter.times.find("BM_QPainterStarFill");
    const auto ours = reporter.times.find("BM_QelStarFill");
    // A benchmark filter can leave either entry out, and then nothing is printed. Qt's time is the
    // numerator: 0.4 ms against 0.2 ms prints 2.00.
    if (qt != reporter.times.end() && ours != reporter.times.end() && ours->second > 0)
        std::printf("\nStar fill speed, ours / QPainter (target >= 2): %.2f\n",
                    qt->second / ours->second);
    benchmark::Shutdown();
    return 0;
}
