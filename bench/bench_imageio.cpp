// Encoding and decoding a 728 x 90 banner in every writable format, each timed against PNG
// through libpng on the same image in the same run. Target: our own codecs (BMP, ICO, CUR, ANI,
// PCX, TGA, PSD) take no longer than PNG (ratio <= 1); the library codecs are shown for scale.
#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageIO.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 728, kHeight = 90;

// A banner-like picture: a diagonal gradient, bands of flat colour and fine noise, so that
// neither run-length nor deflate coding gets it for free.
DibPtr MakeTrueColour() {
    DibPtr dib(CreateDibImage(kWidth, kHeight, 24, 0));
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 214013 + 2531011;
            const int noise = static_cast<int>((seed >> 16) & 7);
            const bool band = (x / 60) % 3 == 0;
            row[3 * x] = static_cast<BYTE>(band ? 200 : (x * 255 / kWidth + noise) & 0xFF);
            row[3 * x + 1] = static_cast<BYTE>(band ? 40 : (y * 255 / kHeight + noise) & 0xFF);
            row[3 * x + 2] = static_cast<BYTE>(band ? 90 : ((x + y) / 4 + noise) & 0xFF);
        }
    }
    return dib;
}

// The same picture reduced to 256 colours (3-3-2 bits), as icons and GIFs get it.
DibPtr MakePalette(const BITMAPINFOHEADER* colour) {
    DibPtr dib(CreateDibImage(kWidth, kHeight, 8, 256));
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(dib.get() + 1);
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{BYTE((i & 3) * 85), BYTE(((i >> 2) & 7) * 36), BYTE((i >> 5) * 36), 0};
    for (int y = 0; y < kHeight; ++y) {
        const BYTE* s = GetDibRow(colour, y);
        BYTE* d = GetDibRow(dib.get(), y);
        for (int x = 0; x < kWidth; ++x, s += 3)
            d[x] = static_cast<BYTE>((s[2] >> 5) << 5 | (s[1] >> 5) << 2 | s[0] >> 6);
    }
    return dib;
}

DibPtr MakeMask() {
    DibPtr dib(CreateDibImage(kWidth, kHeight, 1, 2));
    RECT corner{0, 0, 40, 20};
    SetMaskRect(dib.get(), corner);
    return dib;
}

struct Images {
    DibPtr colour = MakeTrueColour();
    DibPtr palette = MakePalette(colour.get());
    DibPtr mask = MakeMask();
};

Images& TheImages() {
    static Images images;
    return images;
}

struct Format {
    const char* name;
    LONG code;
    bool palette; // the 256-colour image with a mask, else the true-colour one
};

const Format kFormats[] = {
    {"png24", QEL_FORMAT_PNG, false}, {"png8", QEL_FORMAT_PNG, true},
    {"bmp", QEL_FORMAT_BMP, false},   {"pcx", QEL_FORMAT_PCX, false},
    {"tga", QEL_FORMAT_TGA, false},   {"psd", QEL_FORMAT_PSD, false},
    {"ico", QEL_FORMAT_ICO, true},    {"cur", QEL_FORMAT_CUR, true},
    {"ani", QEL_FORMAT_ANI, true},    {"gif", QEL_FORMAT_GIF, true},
    {"jpeg", QEL_FORMAT_JPEG, false}, {"tiff", QEL_FORMAT_TIFF, false},
};

void FillPack(CQelImageInfoPack& pack, const Format& f) {
    pack.m_nFormat = f.code;
    pack.m_pDib = f.palette ? TheImages().palette.get() : TheImages().colour.get();
    pack.m_pMask = f.palette ? TheImages().mask.get() : nullptr;
    pack.m_dwTransIndex = 0;
    pack.m_dwOption = 90;
}

void Release(CQelImageInfoPack& pack) {
    pack.m_pDib = pack.m_pMask = nullptr; // the shared images
}

void BM_Encode(benchmark::State& state, Format f) {
    CQelImageInfoPack pack;
    FillPack(pack, f);
    std::vector<BYTE> out;
    for (auto _ : state) {
        if (SaveImageToMemory(&pack, out, nullptr) != QEL_OK)
            state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    Release(pack);
}

void BM_Decode(benchmark::State& state, Format f) {
    CQelImageInfoPack pack;
    FillPack(pack, f);
    std::vector<BYTE> file;
    if (SaveImageToMemory(&pack, file, nullptr) != QEL_OK)
        state.SkipWithError("encode failed");
    Release(pack);
    pack.m_nFormat = f.code;
    for (auto _ : state) {
        if (LoadImageFromMemory(&pack, file.data(), file.size(), nullptr) != QEL_OK)
            state.SkipWithError("decode failed");
        pack.DestroyAllDibs();
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const Format& f : kFormats) {
        benchmark::RegisterBenchmark((std::string("encode/") + f.name).c_str(), BM_Encode, f);
        benchmark::RegisterBenchmark((std::string("decode/") + f.name).c_str(), BM_Decode, f);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nTime / PNG time on the same image (target <= 1.0 for our own codecs):\n");
    std::printf("  %-6s %8s %8s\n", "format", "encode", "decode");
    for (const Format& f : kFormats) {
        const std::string base = f.palette ? "png8" : "png24";
        if (base == f.name)
            continue;
        std::printf("  %-6s", f.name);
        for (const char* op : {"encode/", "decode/"}) {
            const auto it = reporter.times.find(op + std::string(f.name));
            const auto png = reporter.times.find(op + base);
            if (it != reporter.times.end() && png != reporter.times.end() && png->second > 0)
                std::printf(" %8.4f", it->second / png->second);
            else
                std::printf(" %8s", "-");
        }
        std::printf("   (vs %s)\n", base.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
