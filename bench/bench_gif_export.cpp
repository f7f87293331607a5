// The animated-GIF export of the banners of GifBanners.h, printed as its time relative to
// rendering the same frames (the part no export can skip) in the same run, with the file sizes.
//
// Two more modes serve bench/gif_anchors.sh, which compares the export with gifsicle and
// ImageMagick:
//   bench_gif_export --anchor DIR     exports each banner to DIR/NAME.gif and its frames to
//                                     DIR/NAME/frame_NNN.png with their delays in
//                                     DIR/NAME/delays.txt; prints one line per banner: name,
//                                     frames, bytes
//   bench_gif_export --psnr GIF DIR   plays the GIF and prints the mean and the minimum PSNR
//                                     (dB) of what it shows at the start of each frame of DIR
//                                     against the PNG
//   bench_gif_export --time NAME RUNS exports the banner NAME RUNS times and prints the best
//                                     time in milliseconds, so that the script can time it turn
//                                     about with another program
#include "bench/GifBanners.h"

#include "animation/export/GifAnimationExport.h"
#include "animation/export/StillImageExport.h"
#include "dib/Compositing.h"
#include "platform/TempFolder.h"
#include "qel/imageio/QelImageIO.h"

#include "bench/BenchRatio.h"
#include "tests/common/PlayGif.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<GifBanners::Banner>& Banners() {
    static std::vector<GifBanners::Banner> banners = GifBanners::AllBanners();
    return banners;
}

// Baseline: every frame rendered over the background and flattened, as the export must.
void BM_Render(benchmark::State& state) {
    GifBanners::Banner& b = Banners()[size_t(state.range(0))];
    for (auto _ : state)
        for (CAnimFrame* frame : b.animation->GetFrames()) {
            DibPtr rgba(
                frame->RenderToDib(b.background, b.animation->m_nWidth, b.animation->m_nHeight));
            DibPtr rgb(ConvertDibTo24Bits(rgba.get()));
            benchmark::DoNotOptimize(rgb.get());
        }
}

void BM_Export(benchmark::State& state) {
    GifBanners::Banner& b = Banners()[size_t(state.range(0))];
    const std::string path = GetPrivateTempPath(b.name + ".gif");
    for (auto _ : state)
        if (!SaveAnimationAsGif(*b.animation, b.background, path))
            state.SkipWithError("export failed");
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}

BENCHMARK(BM_Render)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Anchor(const std::string& dir) {
    for (GifBanners::Banner& b : Banners()) {
        CAnimation& a = *b.animation;
        const std::string gif = dir + "/" + b.name + ".gif";
        if (!SaveAnimationAsGif(a, b.background, gif)) {
            std::fprintf(stderr, "export of %s failed\n", b.name.c_str());
            return 1;
        }
        const std::string frames = dir + "/" + b.name;
        std::filesystem::create_directories(frames);
        std::ofstream delays(frames + "/delays.txt");
        for (int i = 0; i < a.GetFrameCount(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%03d.png", i);
            if (!SaveActiveFrame(*a.GetFrame(i), a, b.background, frames + name, 0)) {
                std::fprintf(stderr, "frame %d of %s failed\n", i, b.name.c_str());
                return 1;
            }
            delays << a.GetFrame(i)->m_wDelay << "\n";
        }
        std::printf("%s\t%d\t%ju\n", b.name.c_str(), a.GetFrameCount(),
                    uintmax_t(std::filesystem::file_size(gif)));
    }
    return 0;
}

int Time(const std::string& name, int runs) {
    // Every banner is built, as for the benchmarks: the export then runs in a process that has
    // been at work for a while, as in the editor.
    const auto found = std::find_if(Banners().begin(), Banners().end(),
                                    [&](const GifBanners::Banner& b) { return b.name == name; });
    if (found == Banners().end()) {
        std::fprintf(stderr, "no banner %s\n", name.c_str());
        return 1;
    }
    GifBanners::Banner& b = *found;
    const std::string path = GetPrivateTempPath(b.name + ".gif");
    double best = 1e9;
    for (int run = 0; run < std::max(runs, 1); ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!SaveAnimationAsGif(*b.animation, b.background, path)) {
            std::fprintf(stderr, "export of %s failed\n", name.c_str());
            return 1;
        }
        best = std::min(best, Seconds(start));
    }
    std::filesystem::remove(path);
    std::printf("%.1f\n", best * 1e3);
    return 0;
}

DibPtr LoadPng(const std::string& path) {
    CQelImageInfoPack pack;
    pack.SetPath(path);
    pack.m_nFormat = QEL_FORMAT_PNG;
    if (LoadImage(&pack, nullptr) != QEL_OK)
        return nullptr;
    DibPtr image(pack.m_pDib->biBitCount == 32 && !pack.m_pMask
                     ? CopyDib(pack.m_pDib)
                     : ConvertTo32BitDib(pack.m_pDib, pack.m_pMask));
    pack.DestroyAllDibs();
    return image;
}

int Psnr(const std::string& gifPath, const std::string& dir) {
    PlayedGif played;
    if (!PlayGif(gifPath, played) || played.frames.empty()) {
        std::fprintf(stderr, "cannot play %s\n", gifPath.c_str());
        return 1;
    }
    const std::vector<PlayedFrame>& shown = played.frames;
    const int width = played.width, height = played.height;
    std::ifstream delays(dir + "/delays.txt");
    std::vector<int> starts;
    int delay = 0, t = 0;
    while (delays >> delay) {
        starts.push_back(t);
        t += delay;
    }
    double sum = 0, least = 1e9;
    for (size_t k = 0; k < starts.size(); ++k) {
        // The image the GIF shows when frame k should start.
        size_t i = 0;
        for (int end = shown[0].delay; i + 1 < shown.size() && end <= starts[k];
             end += shown[++i].delay) {
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%03zu.png", k);
        DibPtr ref = LoadPng(dir + name);
        if (!ref || ref->biWidth != width || ref->biHeight != height) {
            std::fprintf(stderr, "no reference %s\n", name);
            return 1;
        }
        double se = 0;
        for (int y = 0; y < height; ++y) {
            const BYTE* p = GetDibRow(ref.get(), y);
            for (int x = 0; x < width; ++x, p += 4) {
                const uint32_t s = shown[i].screen[size_t(y) * width + x];
                for (int c = 0; c < 3; ++c) {
                    const double d = double(p[c]) - double((s >> (8 * c)) & 0xFF);
                    se += d * d;
                }
            }
        }
        const double mse = se / (3.0 * width * height);
        const double psnr = mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0;
        sum += psnr;
        least = std::min(least, psnr);
    }
    std::printf("%.2f %.2f\n", sum / double(starts.size()), least);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--anchor")
        return Anchor(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--psnr")
        return Psnr(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--time")
        return Time(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nAnimated GIF export, time / rendering the same frames, and file size:\n");
    for (size_t i = 0; i < Banners().size(); ++i) {
        const std::string n = std::to_string(i);
        const auto e = reporter.times.find("BM_Export/" + n),
                   r = reporter.times.find("BM_Render/" + n);
        if (e == reporter.times.end() || r == reporter.times.end() || r->second <= 0)
            continue;
        std::printf("  %-24s %6.2f x  (%.1f ms, %.0f bytes)\n", Banners()[i].name.c_str(),
                    e->second / r->second, e->second * 1e3, reporter.bytes["BM_Export/" + n]);
    }
    benchmark::Shutdown();
    return 0;
}
