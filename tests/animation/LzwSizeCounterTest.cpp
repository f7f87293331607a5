#include "animation/export/LzwSizeCounter.h"
#include "qel/framekit/FrameTestImages.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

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
    // Noise fills the 4096-code table several times. giflib clears one code earlier than the
    // classic encoder, so the two differ by a few bytes per table.
    DibPtr colour(CreateDibImage(200, 200, 8, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            GetDibRow(colour.get(), y)[x] = BYTE(Random(256));
    const DWORD expected = ExpectedCount(GiflibDataBytes(colour.get(), nullptr, 0, 256, false));
    const DWORD count = CLzwSizeCounter().Count(colour.get(), nullptr, 0, 256, FALSE);
    EXPECT_NEAR(double(count), double(expected), expected * 0.002);
    EXPECT_GT(count, 40000u); // noise does not compress
}

TEST(LzwSizeCounter, RefusesTrueColour) {
    DibPtr colour(CreateDibImage(4, 4, 24, 0));
    EXPECT_EQ(CLzwSizeCounter().Count(colour.get(), nullptr, 0, 256, FALSE), 0u);
}

} // namespace
