// Playing a 728 x 90 clip-art metafile (EMF and WMF: filled and outlined polygons, ellipses,
// rounded rectangles, a Bezier path and a bitmap) against decoding the same picture as PNG
// through libpng in the same run. Target: a metafile plays within 4 times the PNG decode.
#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageIO.h"
#include "qel/imageio/formats/EmfReader.h"
#include "qel/imageio/formats/WmfReader.h"
#include "tests/qel/imageio/formats/MetafileBytes.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace FormatTest;

// Draws both metafiles from a pseudo-random sequence with a fixed seed, so that every run plays
// the same pictures. One static holder keeps the two files and a PNG made from the decoded EMF;
// main fills it while registering the benchmarks, before any timing starts. The benchmarks then
// decode from memory alone, and main looks their times up by benchmark name to print the ratios.
constexpr int kShapes = 150;

// Steps the caller's seed (modulo 2^32) and takes its bits 8 to 31 as a 24-bit colour. From seed 7
// the next seed is 4029102 and the colour 0x003D7A.
uint32_t Colour(uint32_t& seed) {
    seed = seed * 214013 + 2531011;
    return (seed >> 8) & 0xFFFFFF;
}
// Gives 0 to range - 1 from the upper 16 bits of the stepped seed, so range must be above zero.
// The seed is shared with Colour: adding or dropping one call changes the shapes after it.
int Coord(uint32_t& seed, int range) {
    seed = seed * 214013 + 2531011;
    return int((seed >> 16) % uint32_t(range));
}

// 728 x 90 pixels: a frame of 19262 x 2381 hundredths of a millimetre at 96 dpi.
Bytes MakeEmf() {
    EmfBuilder emf;
    uint32_t seed = 7;
    for (int i = 0; i < kShapes; ++i) {
        emf.SolidBrush(1, Colour(seed)).Select(1).Pen(2, 0, 1 + i % 3, Colour(seed)).Select(2);
        const int x = Coord(seed, 700), y = Coord(seed, 80);
        switch (i % 4) {
        case 0: {
            ByteWriter p;
            p.Zeros(16).U32(6);
            for (int k = 0; k < 6; ++k)
                p.I16(x + Coord(seed, 60) - 30).I16(y + Coord(seed, 40) - 20);
            emf.Rec(86, p.data); // polygon
            break;
        }
        case 1:
            emf.Rec(42, {x, y, x + 10 + Coord(seed, 50), y + 5 + Coord(seed, 30)});
            break;
        case 2:
            emf.Rec(44, {x, y, x + 40, y + 20, 10, 10});
            break;
        default:
            emf.Rec(59, {}).Rec(27, {x, y});
            // Points are packed with x in the low and y in the high 16 bits: x = 100, y = 30 makes
            // the first one (120, 10), or 655480. x stays within 759, so the OR leaves the y half
            // alone.
            emf.Rec(88, {0, 0, 0, 0, 3, (x + 20) | ((y - 20) << 16), (x + 40) | ((y + 30) << 16),
                         (x + 60) | (y << 16)});
            emf.Rec(61, {}).Rec(60, {}).Rec(63, {0, 0, 0, 0});
            break;
        }
    }
    Bytes file = emf.Build(48);
    // Frame and device for 728 x 90 at 96 dpi.
    ByteWriter frame;
    // Overwrites 32 header bytes from offset 8: the inclusive pixel bounds, hence 727 and 89, then
    // the frame, 728 * 2540 / 96 = 19261.7 and 90 * 2540 / 96 = 2381.25, rounded.
    frame.I32(0).I32(0).I32(727).I32(89).I32(0).I32(0).I32(19262).I32(2381);
    std::memcpy(file.data() + 8, frame.data.data(), frame.data.size());
    return file;
}

Bytes MakeWmf() {
    WmfBuilder wmf;
    uint32_t seed = 7;
    wmf.Rec(0x0103, {8}).Rec(0x020B, {0, 0}).Rec(0x020C, {90, 728});
    for (int i = 0; i < kShapes; ++i) {
        // A WMF object takes the lowest free slot, so the brush lands in 0 and the pen in 1. The
        // two deletions at the end of each pass free both slots, or the fixed Select numbers would
        // no longer fit.
        wmf.SolidBrush(Colour(seed)).Select(0).Pen(0, 1 + i % 3, Colour(seed)).Select(1);
        const int x = Coord(seed, 700), y = Coord(seed, 80);
        if (i % 3 == 0) {
            std::vector<int> params = {6};
            for (int k = 0; k < 6; ++k) {
                params.push_back(x + Coord(seed, 60) - 30);
                params.push_back(y + Coord(seed, 40) - 20);
            }
            ByteWriter p;
            for (int v : params)
                p.I16(v);
            wmf.RecBytes(0x0324, p.data);
        } else if (i % 3 == 1) {
            // WMF stores these arguments last to first: bottom, right, top, left.
            wmf.Rec(0x0418, {y + 20, x + 30, y, x});
        } else {
            wmf.Rec(0x061C, {8, 8, y + 15, x + 40, y, x});
        }
        wmf.Rec(0x01F0, {0}).Rec(0x01F0, {1});
    }
    return wmf.Build(true, 0, 0, 728, 90, 96, 4);
}

struct Files {
    Bytes emf = MakeEmf();
    Bytes wmf = MakeWmf();
    std::vector<BYTE> png;
    Files() {
        // The picture the EMF plays, as PNG: the baseline decodes the same pixels.
        QelFormats::RasterImage image;
        QelFormats::DecodeEmf(emf.data(), emf.size(), image);
        DibPtr dib(CreateDibImage(image.width, image.height, 32, 0));
        for (int y = 0; y < image.height; ++y)
            std::memcpy(GetDibRow(dib.get(), y), image.Row(y), image.RowBytes());
        CQelImageInfoPack pack;
        pack.m_nFormat = QEL_FORMAT_PNG;
        pack.m_pDib = dib.get();
        SaveImageToMemory(&pack, png, nullptr);
        // The DibPtr owns the bitmap and pack only borrows it, so the pointer is cleared before
        // pack goes out of scope.
        pack.m_pDib = nullptr;
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

void BM_Png(benchmark::State& state) {
    const std::vector<BYTE>& png = TheFiles().png;
    for (auto _ : state) {
        CQelImageInfoPack pack;
        pack.m_nFormat = QEL_FORMAT_PNG;
        if (LoadImageFromMemory(&pack, png.data(), png.size(), nullptr) != QEL_OK)
            state.SkipWithError("decode failed");
        // Freed inside the timing, as BM_Metafile's image is when it leaves scope in each
        // iteration.
        pack.DestroyAllDibs();
    }
}

template <QelFormats::FormatResult (*Decode)(const BYTE*, size_t, QelFormats::RasterImage&,
                                             const QelFormats::DecodeLimits&)>
void BM_Metafile(benchmark::State& state, const Bytes* file) {
    for (auto _ : state) {
        QelFormats::RasterImage image;
        if (Decode(file->data(), file->size(), image, {}) != QelFormats::FormatResult::ok ||
            image.width != 728 || image.height != 90)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("decode/png", BM_Png);
    benchmark::RegisterBenchmark("decode/emf", BM_Metafile<QelFormats::DecodeEmf>, &TheFiles().emf);
    benchmark::RegisterBenchmark("decode/wmf", BM_Metafile<QelFormats::DecodeWmf>, &TheFiles().wmf);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nPlaying time / PNG decode time of the same 728 x 90 picture (target <= 4):\n");
    const double png = reporter.times["decode/png"];
    for (const char* name : {"emf", "wmf"}) {
        const double t = reporter.times[std::string("decode/") + name];
        // Without both times, as when a filter leaves out the PNG, no ratio is printed and nothing
        // is divided by zero.
        if (png > 0 && t > 0)
            std::printf("  %s %8.3f\n", name, t / png);
    }
    benchmark::Shutdown();
    return 0;
}
