// Small hostile files against a valid small PNG: a PNG of 41 bytes whose chunk after the header
// claims 0x73737373 bytes, the same PNG as the image of a 63-byte icon, and a TIFF listing one of
// the million strips its size makes. Targets: each is refused in under 10 ms and with a peak
// resident size under 16 MiB (Release).
//   bench_hostile_files              load times, and each against the valid PNG's
//   bench_hostile_files --once NAME  loads NAME once and prints its milliseconds, for a script
//                                    that reads the peak resident size from outside
//                                    (bench/hostile_files.sh)
//   bench_hostile_files --list       the names
#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageIO.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

struct Case {
    std::string name;
    LONG format;
    Bytes bytes;
};

void PutBE32(Bytes& b, uint32_t v) {
    b.insert(b.end(), {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)});
}
void PutLE(Bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}

Bytes PngChunkPastTheEnd() {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr{0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    PutBE32(ihdr, 1);
    PutBE32(ihdr, 1);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    PutBE32(ihdr, static_cast<uint32_t>(crc32(0, ihdr.data() + 4, 17)));
    b.insert(b.end(), ihdr.begin(), ihdr.end());
    PutBE32(b, 0x73737373);
    b.insert(b.end(), {'s', 'P', 'L', 'T'});
    return b;
}

Bytes IconOf(const Bytes& png) {
    Bytes b;
    PutLE(b, 0, 2);
    PutLE(b, 1, 2);
    PutLE(b, 1, 2);
    b.insert(b.end(), {1, 1, 0, 0});
    PutLE(b, 1, 2);
    PutLE(b, 32, 2);
    PutLE(b, static_cast<uint32_t>(png.size()), 4);
    PutLE(b, 22, 4);
    b.insert(b.end(), png.begin(), png.end());
    return b;
}

Bytes TiffStripsUnlisted() {
    Bytes b{'I', 'I', 42, 0};
    PutLE(b, 8, 4);
    const uint32_t entries[][3] = {{256, 4, 1}, {257, 4, 1000000}, {258, 3, 8},
                                   {259, 3, 1}, {262, 3, 1},       {273, 4, 200},
                                   {277, 3, 1}, {278, 4, 1},       {279, 4, 1}};
    PutLE(b, static_cast<uint32_t>(std::size(entries)), 2);
    for (const auto& e : entries) {
        PutLE(b, e[0], 2);
        PutLE(b, e[1], 2);
        PutLE(b, 1, 4);
        PutLE(b, e[2], 4);
    }
    PutLE(b, 0, 4);
    b.resize(256, 0);
    return b;
}

Bytes ValidPng() {
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_PNG;
    pack.m_pDib = CreateDibImage(64, 64, 24, 0);
    // Noise, so that the file is of a small photograph's size rather than a few bytes.
    BYTE* bits = GetDibImageBits(pack.m_pDib);
    uint32_t seed = 1;
    for (size_t i = 0; i < size_t(GetDibStride(64, 24)) * 64; ++i) {
        seed = seed * 214013 + 2531011;
        bits[i] = static_cast<BYTE>(seed >> 16);
    }
    Bytes out;
    SaveImageToMemory(&pack, out, nullptr);
    pack.DestroyAllDibs();
    return out;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = [] {
        const Bytes png = PngChunkPastTheEnd();
        return std::vector<Case>{
            {"png-valid", QEL_FORMAT_PNG, ValidPng()},
            {"png-chunk-past-end", QEL_FORMAT_PNG, png},
            {"ico-png-chunk-past-end", QEL_FORMAT_ICO, IconOf(png)},
            {"tiff-strips-unlisted", QEL_FORMAT_TIFF, TiffStripsUnlisted()},
        };
    }();
    return cases;
}

QELRESULT Load(const Case& c) {
    CQelImageInfoPack pack;
    pack.m_nFormat = c.format;
    const QELRESULT r = LoadImageFromMemory(&pack, c.bytes.data(), c.bytes.size(), nullptr);
    pack.DestroyAllDibs();
    return r;
}

void BM_Load(benchmark::State& state, const Case* c) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(*c));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Case& c : Cases())
            std::printf("%s\n", c.name.c_str());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        for (const Case& c : Cases())
            if (c.name == argv[2]) {
                const auto start = std::chrono::steady_clock::now();
                const QELRESULT r = Load(c);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                std::printf("%.3f %d\n", took.count(), int(r));
                return 0;
            }
        std::fprintf(stderr, "no case %s\n", argv[2]);
        return 2;
    }
    for (const Case& c : Cases())
        benchmark::RegisterBenchmark(("load/" + c.name).c_str(), BM_Load, &c);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nEach load against the valid %zu-byte PNG's (target: refused in under 10 ms):\n",
                Cases()[0].bytes.size());
    for (const Case& c : Cases()) {
        const auto it = reporter.times.find("load/" + c.name);
        if (it == reporter.times.end())
            continue;
        std::printf("  %-24s %5zu bytes  result %d  %10.4f ms  %8.3f x\n", c.name.c_str(),
                    c.bytes.size(), int(Load(c)), it->second * 1000.0,
                    reporter.Ratio("load/" + c.name, "load/" + Cases()[0].name));
    }
    benchmark::Shutdown();
    return 0;
}
