// Loading a file whose header claims 16384 x 16384 but whose data stops right after it, against
// loading a real 1024 x 1024 file of the same format in the same run. Targets, per format: the
// header-only file costs at most 1/100 of the real one, and the memory it holds at its peak
// stays under 16 MiB. Memory is what the load counts against its budget and, to see the rest of
// our own allocations, the peak of what operator new holds during the load (the C libraries'
// own buffers are bounded by their options and not seen here).
#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageIO.h"
#include "tests/qel/imageio/formats/MetafileBytes.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Bytes held through operator new, and their peak since the last reset.
std::atomic<uint64_t> g_held{0}, g_peak{0};
// Sixteen bytes, more than a size_t needs, so that the pointer handed out keeps the 16-byte
// alignment malloc usually gives on 64-bit platforms.
constexpr size_t kHead = 16; // where each block keeps its size

// Counts the size asked for, without the head, and returns null on failure so that the throwing
// and the nothrow operators can share it.
void* Allocate(size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHead));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    // The atomic addition yields the total just after this allocation, so concurrent allocations
    // each test a total that was really reached.
    const uint64_t held = g_held += size;
    uint64_t peak = g_peak.load();
    // A failed exchange reloads peak with the current value, so the loop ends once this total is
    // stored or another thread has recorded one at least as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return block + kHead;
}

// Takes only pointers from Allocate, since it steps back 16 bytes to read the size; null is let
// through, as delete requires.
void Free(void* p) {
    if (!p)
        return;
    auto* block = static_cast<unsigned char*>(p) - kHead;
    size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    g_held -= size;
    std::free(block);
}

} // namespace

// These replacements serve the whole program. The plain, array and nothrow forms must stay in step
// with the deletes below: a block without the head would make Free read a wrong size and pass
// malloc's free a wrong address.
void* operator new(size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
// The size the compiler passes is ignored; the one kept in the block's head is what was added to
// g_held.
void operator delete(void* p, size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, size_t) noexcept {
    Free(p);
}

namespace {

using Bytes = std::vector<BYTE>;

constexpr int kRealSide = 1024;
// Fits the 16-bit size fields of GIF, PCX and TGA; its bytes are 0x40 and 0x00.
constexpr uint16_t kClaim = 16384;

// The Put helpers overwrite bytes that must already exist; they never grow the vector.
void PutLE16(Bytes& b, size_t at, uint16_t v) {
    b[at] = BYTE(v), b[at + 1] = BYTE(v >> 8);
}
void PutLE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = BYTE(v >> (8 * i));
}
void PutBE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = BYTE(v >> (24 - 8 * i));
}
// Shortens only: a file already shorter than n keeps its length instead of being padded with
// zeros.
Bytes Cut(Bytes b, size_t n) {
    b.resize(std::min(n, b.size()));
    return b;
}

// A photo-like picture: gradients, flat bands and noise.
DibPtr MakePicture(int side, int bits) {
    DibPtr dib(CreateDibImage(side, side, bits, bits == 8 ? 256 : 0));
    if (bits == 8) {
        RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(dib.get() + 1);
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
    }
    uint32_t seed = 12345;
    for (int y = 0; y < side; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < side; ++x) {
            seed = seed * 214013 + 2531011;
            const int noise = int((seed >> 16) & 7);
            const bool band = (x / 80) % 3 == 0;
            if (bits == 8) {
                // The cast wraps sums past 255: at side 1024 the last pixel can reach 2046 / 8 + 7
                // = 262, stored as 6.
                row[x] = BYTE(band ? 40 : (x + y) / 8 + noise);
                continue;
            }
            row[3 * x] = BYTE(band ? 200 : (x * 255 / side + noise));
            row[3 * x + 1] = BYTE(band ? 40 : (y * 255 / side + noise));
            row[3 * x + 2] = BYTE(band ? 90 : ((x + y) / 8 + noise));
        }
    }
    return dib;
}

Bytes Save(LONG format, const BITMAPINFOHEADER* dib) {
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    pack.m_pDib = const_cast<BITMAPINFOHEADER*>(dib);
    pack.m_dwOption = 90;
    Bytes out;
    SaveImageToMemory(&pack, out, nullptr);
    // The picture belongs to the caller, so the pack lets go of it before it is destroyed.
    pack.m_pDib = nullptr;
    return out;
}

// Header-only files: a small saved file with its size fields set to the claim, cut after its
// headers.
Bytes BmpClaim(const Bytes& small) {
    // The 14-byte file header and the 40-byte info header, whose width and height lie at 18 and
    // 22.
    Bytes b = Cut(small, 54);
    PutLE32(b, 18, kClaim);
    PutLE32(b, 22, kClaim);
    return b;
}

Bytes PngClaim(const Bytes& small) {
    Bytes b = Cut(small, 33); // signature and header chunk
    PutBE32(b, 16, kClaim);
    PutBE32(b, 20, kClaim);
    // The checksum covers the chunk's type and its 13 data bytes. Without a new one the file would
    // be refused for the checksum, before its size mattered.
    PutBE32(b, 29, static_cast<uint32_t>(crc32(0, b.data() + 12, 17)));
    return b;
}

Bytes JpegClaim(Bytes b) {
    // Walks the segments after the two-byte start marker. A segment is a two-byte marker, then a
    // big-endian length that counts its own two bytes, hence the step of 2 + length.
    for (size_t at = 2; at + 9 <= b.size();) {
        const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
        if (b[at + 1] == 0xDA)
            return Cut(b, at + 2 + length); // through the scan header
        if (b[at + 1] == 0xC0) {
            // Height and width follow each other in the baseline frame header, and both get the
            // same value.
            b[at + 5] = b[at + 7] = BYTE(kClaim >> 8);
            b[at + 6] = b[at + 8] = BYTE(kClaim);
        }
        at += 2 + length;
    }
    return b;
}

Bytes GifClaim(Bytes b) {
    PutLE16(b, 6, kClaim);
    PutLE16(b, 8, kClaim);
    // Skips the 13 fixed bytes and the global colour table, if bit 7 says there is one. Its low
    // three bits n mean 2 << n colours: n = 7 gives 256 colours, 768 bytes, so the next block is
    // at 781.
    size_t at = 13 + ((b[10] & 0x80) ? 3 * (size_t(2) << (b[10] & 7)) : 0);
    while (at < b.size() && b[at] == 0x21) { // extensions
        at += 2;
        // An extension's data comes in blocks led by their length, and a zero length ends them.
        while (at < b.size() && b[at])
            at += 1 + b[at];
        ++at;
    }
    // The image descriptor has its own width and height, so the claim goes here as well as into
    // the screen size above.
    PutLE16(b, at + 5, kClaim);
    PutLE16(b, at + 7, kClaim);
    const size_t local = (b[at + 9] & 0x80) ? 3 * (size_t(2) << (b[at + 9] & 7)) : 0;
    return Cut(b, at + 10 + local + 1); // through the LZW code size
}

Bytes IconClaim(Bytes b) {
    // The image's offset, from the last field of the first directory entry: 6 bytes of header plus
    // 12 into the entry. A bitmap header is expected there, not a PNG.
    const size_t data = b[18] | b[19] << 8 | b[20] << 16 | size_t(b[21]) << 24;
    PutLE32(b, data + 4, kClaim);
    PutLE32(b, data + 8, kClaim); // colour and mask rows together
    return Cut(b, data + 40);
}

// Wraps an icon file as an animated cursor of one frame, so the real and the header-only icon
// serve for both formats.
Bytes AniOf(const Bytes& icon) {
    Bytes b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        b.resize(b.size() + 4);
        PutLE32(b, b.size() - 4, v);
    };
    tag("RIFF");
    u32(0);
    tag("ACON");
    tag("anih");
    u32(36);
    // Nine 32-bit values make the 36 bytes announced above; the first repeats that size.
    for (uint32_t v : {36u, 1u, 1u, 0u, 0u, 0u, 0u, 10u, 1u})
        u32(v);
    tag("LIST");
    // Counts the "fram" tag (4), the icon chunk's tag and size (8) and the icon.
    u32(static_cast<uint32_t>(4 + 8 + icon.size()));
    tag("fram");
    tag("icon");
    u32(static_cast<uint32_t>(icon.size()));
    b.insert(b.end(), icon.begin(), icon.end());
    // RIFF chunks start at even offsets; the padding byte is not counted in the icon chunk's own
    // size.
    if (icon.size() & 1)
        b.push_back(0);
    // The size left as 0 at the start can only be filled in now; it leaves out the 8 bytes of the
    // tag and itself.
    PutLE32(b, 4, static_cast<uint32_t>(b.size() - 8));
    return b;
}

// One 8-bit grey strip of the claimed size, stored past the end of the file.
Bytes TiffClaim() {
    Bytes b{'I', 'I', 42, 0, 8, 0, 0, 0, 9, 0};
    // Tag, type and value, in the ascending tag order TIFF asks for. The strip's 1 << 28 bytes are
    // exactly 16384 x 16384, and its offset 4096 lies far beyond the 122 bytes built here.
    const uint32_t entries[][3] = {{256, 4, kClaim}, {257, 4, kClaim}, {258, 3, 8},
                                   {259, 3, 1},      {262, 3, 1},      {273, 4, 4096},
                                   {277, 3, 1},      {278, 4, kClaim}, {279, 4, 1u << 28}};
    for (const auto& e : entries) {
        b.resize(b.size() + 12);
        PutLE16(b, b.size() - 12, uint16_t(e[0]));
        PutLE16(b, b.size() - 10, uint16_t(e[1]));
        PutLE32(b, b.size() - 8, 1);
        PutLE32(b, b.size() - 4, e[2]);
    }
    b.resize(b.size() + 4, 0);
    return b;
}

Bytes PcxClaim(const Bytes& small) {
    Bytes b = Cut(small, 128);
    // PCX stores the last column and row, not the size, hence one less; the bytes per line at 66
    // are a plain count.
    PutLE16(b, 8, kClaim - 1);
    PutLE16(b, 10, kClaim - 1);
    PutLE16(b, 66, kClaim);
    return b;
}

Bytes TgaClaim(const Bytes& small) {
    Bytes b = Cut(small, 18);
    PutLE16(b, 12, kClaim);
    PutLE16(b, 14, kClaim);
    return b;
}

Bytes PsdClaim(const Bytes& small) {
    // 26 + 3 x 4 + 2 bytes.
    Bytes b = Cut(small, 40); // header, three empty sections, compression
    PutBE32(b, 14, kClaim);
    PutBE32(b, 18, kClaim);
    return b;
}

// Metafiles of side x side: many shapes over the whole picture, or the header alone.
Bytes Emf(int side, bool shapes) {
    FormatTest::EmfBuilder emf;
    uint32_t seed = 7;
    // With shapes false the loop never runs. Otherwise the fixed seed gives the same 400 shapes in
    // each run.
    for (int i = 0; shapes && i < 400; ++i) {
        seed = seed * 214013 + 2531011;
        const int x = int(seed >> 8) % side, y = int(seed >> 4) % side;
        emf.SolidBrush(1, seed & 0xFFFFFF).Select(1).Pen(2, 0, 1 + i % 3, seed >> 8).Select(2);
        emf.Rec(i % 2 ? 42 : 43, {x, y, x + 20 + i % 200, y + 15 + i % 150});
    }
    Bytes b = emf.Build(side);
    return shapes ? b : Cut(b, b.size() - 20); // without the end record
}

Bytes Wmf(int side, bool shapes) {
    FormatTest::WmfBuilder wmf;
    uint32_t seed = 7;
    for (int i = 0; shapes && i < 400; ++i) {
        seed = seed * 214013 + 2531011;
        const int x = int(seed >> 8) % side, y = int(seed >> 4) % side;
        wmf.SolidBrush(seed & 0xFFFFFF).Select(0).Pen(0, 1 + i % 3, seed >> 8).Select(1);
        // WMF lists a rectangle's edges backwards: bottom, right, top, left.
        wmf.Rec(i % 2 ? 0x0418 : 0x041B, {y + 15 + i % 150, x + 20 + i % 200, y, x});
        // Deletes the brush and the pen, so that the next round's objects get slots 0 and 1 again,
        // as the Select calls expect.
        wmf.Rec(0x01F0, {0}).Rec(0x01F0, {1});
    }
    Bytes b = wmf.Build(true, 0, 0, side, side, 96, 4);
    return shapes ? b : Cut(b, b.size() - 6);
}

struct Case {
    std::string name;
    LONG format;
    Bytes real;   // 1024 x 1024
    Bytes header; // claims 16384 x 16384
};

std::vector<Case> MakeCases() {
    const DibPtr colour = MakePicture(kRealSide, 24), palette = MakePicture(kRealSide, 8);
    // The claims start from 16 x 16 files, as only their headers are kept.
    const DibPtr small = MakePicture(16, 24), smallPalette = MakePicture(16, 8);
    const Bytes ico = Save(QEL_FORMAT_ICO, colour.get());
    const Bytes icoClaim = IconClaim(Save(QEL_FORMAT_ICO, small.get()));
    return {
        {"bmp", QEL_FORMAT_BMP, Save(QEL_FORMAT_BMP, colour.get()),
         BmpClaim(Save(QEL_FORMAT_BMP, small.get()))},
        {"png", QEL_FORMAT_PNG, Save(QEL_FORMAT_PNG, colour.get()),
         PngClaim(Save(QEL_FORMAT_PNG, small.get()))},
        {"jpeg", QEL_FORMAT_JPEG, Save(QEL_FORMAT_JPEG, colour.get()),
         JpegClaim(Save(QEL_FORMAT_JPEG, small.get()))},
        {"gif", QEL_FORMAT_GIF, Save(QEL_FORMAT_GIF, palette.get()),
         GifClaim(Save(QEL_FORMAT_GIF, smallPalette.get()))},
        {"tiff", QEL_FORMAT_TIFF, Save(QEL_FORMAT_TIFF, colour.get()), TiffClaim()},
        {"ico", QEL_FORMAT_ICO, ico, icoClaim},
        {"ani", QEL_FORMAT_ANI, AniOf(ico), AniOf(icoClaim)},
        {"pcx", QEL_FORMAT_PCX, Save(QEL_FORMAT_PCX, colour.get()),
         PcxClaim(Save(QEL_FORMAT_PCX, small.get()))},
        {"tga", QEL_FORMAT_TGA, Save(QEL_FORMAT_TGA, colour.get()),
         TgaClaim(Save(QEL_FORMAT_TGA, small.get()))},
        {"psd", QEL_FORMAT_PSD, Save(QEL_FORMAT_PSD, colour.get()),
         PsdClaim(Save(QEL_FORMAT_PSD, small.get()))},
        {"emf", QEL_FORMAT_EMF, Emf(kRealSide, true), Emf(kClaim, false)},
        {"wmf", QEL_FORMAT_WMF, Wmf(kRealSide, true), Wmf(kClaim, false)},
    };
}

std::vector<Case>& TheCases() {
    // Built once and then left unchanged, as the registered benchmarks hold pointers into it.
    static std::vector<Case> cases = MakeCases();
    return cases;
}

// The caller supplies the budget so that it can read the peak after the load.
QELRESULT Load(const Case& c, const Bytes& file, CQelLoadBudget& budget) {
    CQelImageInfoPack pack;
    pack.m_nFormat = c.format;
    const QELRESULT r = LoadImageFromMemory(&pack, file.data(), file.size(), nullptr, budget);
    pack.DestroyAllDibs();
    return r;
}

void BM_Load(benchmark::State& state, const Case* c, bool real) {
    for (auto _ : state) {
        // A fresh budget for each load, so that no count carries over from the one before.
        CQelLoadBudget budget;
        const QELRESULT r = Load(*c, real ? c->real : c->header, budget);
        // A real file must load and a claim must be refused; either going wrong would make the
        // timing meaningless, so it is reported as an error.
        if ((r == QEL_OK) != real)
            state.SkipWithError(real ? "the real file did not load" : "the claim loaded");
    }
}

struct Memory {
    uint64_t counted = 0; // the budget's peak
    uint64_t heap = 0;    // operator new's peak above what was held before
};

Memory MeasureHeaderOnly(const Case& c) {
    CQelLoadBudget budget;
    const uint64_t before = g_held.load();
    // Lowers the peak to what is held now, so that earlier, higher peaks such as building the
    // cases do not count.
    g_peak = before;
    Load(c, c.header, budget);
    return {budget.Peak(), g_peak.load() - before};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Memory> memory;
    for (const Case& c : TheCases()) {
        // Measured before the benchmarks run and pushed in the order of TheCases(), so that
        // memory[i] belongs to case i in the table below.
        memory.push_back(MeasureHeaderOnly(c));
        benchmark::RegisterBenchmark(("real/" + c.name).c_str(), BM_Load, &c, true);
        benchmark::RegisterBenchmark(("header/" + c.name).c_str(), BM_Load, &c, false);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nA header claiming %d x %d against a real %d x %d file of the same format\n"
                "(targets: time ratio <= 0.01, peak memory < 16 MiB):\n",
                kClaim, kClaim, kRealSide, kRealSide);
    std::printf("  %-5s %12s %14s %14s\n", "", "time ratio", "budget peak", "heap peak");
    for (size_t i = 0; i < TheCases().size(); ++i) {
        const Case& c = TheCases()[i];
        // The names must match those registered above, as the times are looked up by them.
        const double ratio = reporter.Ratio("header/" + c.name, "real/" + c.name);
        std::printf("  %-5s %12.5f %12.1f K %12.1f K\n", c.name.c_str(), ratio,
                    memory[i].counted / 1024.0, memory[i].heap / 1024.0);
    }
    benchmark::Shutdown();
    return 0;
}
