#include "animation/export/LzwSizeCounter.h"
#include "qel/framekit/FrameTestImages.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace {

int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

int RowOfLine(int line, int height, bool interlaced) {
    if (!interlaced)
        return line;
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            if (line-- == 0)
                return y;
    return -1;
}

// Bytes of the data sub-blocks (without their length bytes) of the one image giflib writes.
size_t GiflibDataBytes(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, int trans,
                       int paletteSize, bool interlaced) {
    std::vector<BYTE> file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, WriteToVector, &error);
    std::vector<GifColorType> colours(size_t(paletteSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(paletteSize, colours.data());
    const int w = colour->biWidth, h = colour->biHeight;
    EXPECT_EQ(EGifPutScreenDesc(gif, w, h, 8, 0, map), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, w, h, interlaced, nullptr), GIF_OK);
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (int i = 0; i < h; ++i) {
        const int y = RowOfLine(i, h, interlaced);
        for (int x = 0; x < w; ++x)
            line[x] = GifPixelType(TestMaskBit(mask, x, y) ? trans : TestIndexAt(colour, x, y));
        EXPECT_EQ(EGifPutLine(gif, line.data(), w), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);

    // Header, screen descriptor, global table, image descriptor, code size, then sub-blocks.
    size_t pos = 13 + 3 * (size_t(2) << (file[10] & 7));
    EXPECT_EQ(file[pos], 0x2C);
    pos += 10 + 1;
    size_t bytes = 0;
    while (pos < file.size() && file[pos] != 0) {
        bytes += file[pos];
        pos += 1 + file[pos];
    }
    return bytes;
}

// The counter's sub-blocks hold 254 bytes each, giflib's 255: the same code stream measures its
// data bytes plus one length byte per 254 of them.
DWORD ExpectedCount(size_t dataBytes) {
    return DWORD(dataBytes + (dataBytes + 253) / 254);
}

// The next free code at which the encoder sends a clear code instead of taking it: giflib
// stops at 4095, the classic encoder once all 4096 codes are taken.
constexpr int kGiflibClearAt = 4095;
constexpr int kClassicClearAt = 4096;

struct SLzwStream {
    size_t bytes = 0; // data bytes
    int tables = 1;   // tables filled and started again, plus the last one
};

// A plain dictionary LZW encoder over the pixel indices in row order: a clear code first, codes
// one bit wider once the next free code needs it (12 bits at most), a clear code and a fresh
// table when the next free code reaches clearAt, the end code last.
SLzwStream ReferenceLzw(const std::vector<int>& pixels, int rootBits, int clearAt) {
    const int clear = 1 << rootBits, end = clear + 1;
    // Code of prefix code p followed by pixel c at p << rootBits | c; -1 while unassigned.
    std::vector<int> table(size_t(4096) << rootBits, -1);
    int next = end + 1, width = rootBits + 1;
    size_t bits = 0;
    SLzwStream stream;
    auto put = [&](int code) {
        EXPECT_LT(code, 1 << width);
        bits += size_t(width);
        if (next >= (1 << width) && width < 12)
            ++width;
    };
    put(clear);
    int prefix = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int c = pixels[i];
        int& code = table[size_t(prefix) << rootBits | size_t(c)];
        if (code >= 0) {
            prefix = code;
            continue;
        }
        put(prefix);
        if (next < clearAt) {
            code = next++;
        } else {
            put(clear);
            std::fill(table.begin(), table.end(), -1);
            next = end + 1;
            width = rootBits + 1;
            ++stream.tables;
        }
        prefix = c;
    }
    put(prefix);
    put(end);
    stream.bytes = (bits + 7) / 8;
    return stream;
}

uint32_t g_seed = 1;
int Random(int n) {
    g_seed = g_seed * 214013u + 2531011u;
    return int((g_seed >> 16) & 0x7FFF) % n;
}

struct LzwCase {
    const char* name;
    int w, h, bits, paletteSize;
    bool interlaced;
    int (*pixel)(int x, int y);
    bool masked; // a transparent block at the top left, index 200
};

TEST(LzwSizeCounter, MeasuresWhatGiflibWrites) {
    const LzwCase cases[] = {
        {"flat", 100, 100, 1, 2, false, [](int, int) { return 0; }, false},
        {"checker 1 bit", 40, 40, 1, 2, false, [](int x, int y) { return (x + y) & 1; }, false},
        {"stripes 4 bits", 64, 48, 4, 16, false, [](int x, int y) { return (x / 3 + y) & 15; },
         false},
        {"gradient, palette 64", 90, 30, 8, 64, false,
         [](int x, int y) { return (x + y) / 2 % 64; }, false},
        {"noise", 30, 30, 8, 256, false, [](int, int) { return Random(256); }, false},
        {"masked", 50, 20, 8, 256, false, [](int x, int y) { return (x * y) % 150; }, true},
        {"interlaced", 37, 23, 8, 256, true, [](int x, int y) { return (x * 7 + y * 13) % 97; },
         false},
        {"interlaced 5 rows", 9, 5, 4, 16, true, [](int x, int y) { return (x + 3 * y) % 16; },
         false},
        {"interlaced 1 x 1", 1, 1, 8, 4, true, [](int, int) { return 3; }, false},
    };
    CLzwSizeCounter counter;
    for (const LzwCase& c : cases) {
        DibPtr colour(CreateDibImage(c.w, c.h, c.bits, 0));
        DibPtr mask = c.masked ? NewTestMask(c.w, c.h) : nullptr;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                PutTestIndex(GetDibRow(colour.get(), y), x, c.bits, c.pixel(x, y));
                if (mask && x < 20 && y < 10)
                    GetDibRow(mask.get(), y)[x / 8] |= BYTE(0x80 >> (x % 8));
            }
        const size_t data =
            GiflibDataBytes(colour.get(), mask.get(), 200, c.paletteSize, c.interlaced);
        EXPECT_EQ(counter.Count(colour.get(), mask.get(), 200, c.paletteSize, c.interlaced),
                  ExpectedCount(data))
            << c.name;
    }
}

TEST(LzwSizeCounter, RestartsTheTableWhenFull) {
    // Noise fills the 4096-code table several times. The counter sends its clear code once
    // code 4095 is taken, giflib one code earlier: the reference encoder, held to giflib at
    // giflib's clear point, gives the exact count at the counter's. Index 0 stays out of the
    // noise: two zeros make the hash key 0, which the counter's table, like the encoder it
    // measures, stops probing at, so it may code such a pair where a dictionary would not.
    const struct {
        const char* name;
        int w, h, bits, paletteSize;
    } cases[] = {
        {"8 bits", 120, 100, 8, 256},
        {"4 bits", 200, 160, 4, 16},
        {"palette 4", 300, 200, 8, 4},
    };
    for (const auto& c : cases) {
        const int rootBits = std::countr_zero(unsigned(c.paletteSize));
        std::vector<int> pixels(size_t(c.w) * size_t(c.h));
        for (int& p : pixels)
            p = 1 + Random(c.paletteSize - 1);
        DibPtr colour(CreateDibImage(c.w, c.h, c.bits, 0));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                PutTestIndex(GetDibRow(colour.get(), y), x, c.bits, pixels[size_t(y) * c.w + x]);

        ASSERT_EQ(ReferenceLzw(pixels, rootBits, kGiflibClearAt).bytes,
                  GiflibDataBytes(colour.get(), nullptr, 0, c.paletteSize, false))
            << c.name;
        const SLzwStream classic = ReferenceLzw(pixels, rootBits, kClassicClearAt);
        EXPECT_GE(classic.tables, 3) << c.name;
        EXPECT_EQ(CLzwSizeCounter().Count(colour.get(), nullptr, 0, c.paletteSize, FALSE),
                  ExpectedCount(classic.bytes))
            << c.name;
    }
}

TEST(LzwSizeCounter, RefusesTrueColour) {
    DibPtr colour(CreateDibImage(4, 4, 24, 0));
    EXPECT_EQ(CLzwSizeCounter().Count(colour.get(), nullptr, 0, 256, FALSE), 0u);
}

} // namespace
