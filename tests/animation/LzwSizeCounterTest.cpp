#include "animation/export/LzwSizeCounter.h"
#include "qel/framekit/FrameTestImages.h"
#include "qel/imageio/QelGifCoding.h"
#include "qel/imageio/QelImageIO.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

struct SGiflibImage {
    int codeSize = 0;     // the minimum code size giflib declared
    size_t dataBytes = 0; // bytes of the data sub-blocks, without their length bytes
};

// The one image giflib writes at the given minimum code size (the depth of its global table).
SGiflibImage GiflibImage(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, int trans,
                         int codeSize, bool interlaced) {
    std::vector<BYTE> file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, WriteToVector, &error);
    std::vector<GifColorType> colours(size_t(1) << codeSize, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(1 << codeSize, colours.data());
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
    pos += 10;
    SGiflibImage image;
    image.codeSize = file[pos++];
    while (pos < file.size() && file[pos] != 0) {
        image.dataBytes += file[pos];
        pos += 1 + file[pos];
    }
    return image;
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
    bool masked;  // a transparent block at the top left, index 200
    int codeSize; // what the writer declares: the fewest bits for the largest index used
};

// The counter follows the writer's code size, which the largest index the image uses sets
// (the transparent index included), never the palette alone: every size from 2 to 8 bits.
TEST(LzwSizeCounter, MeasuresWhatGiflibWrites) {
    const LzwCase cases[] = {
        {"flat", 100, 100, 1, 2, false, [](int, int) { return 0; }, false, 2},
        {"checker 1 bit", 40, 40, 1, 2, false, [](int x, int y) { return (x + y) & 1; }, false, 2},
        {"indices 0..3 of 256", 60, 20, 8, 256, false, [](int x, int y) { return (x + y) % 4; },
         false, 2},
        {"indices 0..7 of 256", 60, 20, 8, 256, false, [](int x, int y) { return (x / 2 + y) % 8; },
         false, 3},
        {"stripes 4 bits", 64, 48, 4, 16, false, [](int x, int y) { return (x / 3 + y) & 15; },
         false, 4},
        {"index 16 once", 50, 30, 8, 256, false,
         [](int x, int y) { return x == 7 && y == 3 ? 16 : (x ^ y) % 9; }, false, 5},
        {"gradient, palette 64", 90, 30, 8, 64, false,
         [](int x, int y) { return (x + y) / 2 % 64; }, false, 6},
        {"indices below 100", 40, 40, 8, 256, false, [](int x, int y) { return (x * y) % 100; },
         false, 7},
        {"noise", 30, 30, 8, 256, false, [](int, int) { return Random(256); }, false, 8},
        {"masked: few colours, high transparent index", 50, 20, 8, 256, false,
         [](int x, int y) { return (x * y) % 5; }, true, 8},
        {"interlaced", 37, 23, 8, 256, true, [](int x, int y) { return (x * 7 + y * 13) % 97; },
         false, 7},
        {"interlaced 5 rows", 9, 5, 4, 16, true, [](int x, int y) { return (x + 3 * y) % 16; },
         false, 4},
        {"interlaced 1 x 1", 1, 1, 8, 4, true, [](int, int) { return 3; }, false, 2},
    };
    CLzwSizeCounter counter;
    for (const LzwCase& c : cases) {
        DibPtr colour(CreateDibImage(c.w, c.h, c.bits, 0));
        DibPtr mask = c.masked ? NewTestMask(c.w, c.h) : nullptr;
        int largest = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int index = c.pixel(x, y);
                PutTestIndex(GetDibRow(colour.get(), y), x, c.bits, index);
                if (mask && x < 20 && y < 10)
                    GetDibRow(mask.get(), y)[x / 8] |= BYTE(0x80 >> (x % 8));
                largest = std::max(largest, TestMaskBit(mask.get(), x, y) ? 200 : index);
            }
        const SGiflibImage written =
            GiflibImage(colour.get(), mask.get(), 200, c.codeSize, c.interlaced);
        ASSERT_EQ(written.codeSize, c.codeSize) << c.name;
        EXPECT_EQ(QelImageIO::GifMinimumCodeSize(largest), c.codeSize) << c.name;
        EXPECT_EQ(counter.Count(colour.get(), mask.get(), 200, c.paletteSize, c.interlaced),
                  ExpectedCount(written.dataBytes))
            << c.name;
    }
}

// The image library writes its GIF data with the coding the counter measures, so the count is
// the written size to the byte, at every code size and however often the table fills.
TEST(LzwSizeCounter, MeasuresWhatTheWriterWrites) {
    std::vector<RGBQUAD> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = {BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
    for (int codeSize = 2; codeSize <= 8; ++codeSize) {
        constexpr int w = 300, h = 200;
        const int colours = 1 << codeSize;
        DibPtr colour(CreateDibImage(w, h, 8, 256));
        std::memcpy(reinterpret_cast<BYTE*>(colour.get()) + colour->biSize, palette.data(),
                    256 * sizeof(RGBQUAD));
        // Noise over runs: long strings and a table that fills several times.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                GetDibRow(colour.get(), y)[x] = BYTE(x % 9 < 3 ? colours - 1 : Random(colours));
        DibPtr mask = NewTestMask(w, h);
        for (int y = 0; y < h; y += 7)
            GetDibRow(mask.get(), y)[0] = 0xF0;
        for (const BITMAPINFOHEADER* m : {static_cast<const BITMAPINFOHEADER*>(nullptr),
                                          static_cast<const BITMAPINFOHEADER*>(mask.get())}) {
            const int trans = m ? colours - 1 : 0;
            CQelImageInfoPack pack;
            CQelGifExportData record;
            record.m_nPaletteSize = 256;
            pack.m_nFormat = QEL_FORMAT_GIF;
            pack.m_pGifData = &record;
            pack.m_pDib = colour.get();
            pack.m_pMask = const_cast<BITMAPINFOHEADER*>(m);
            pack.m_dwTransIndex = DWORD(trans);
            std::vector<BYTE> file;
            ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
            pack.m_pDib = pack.m_pMask = nullptr;

            // The image's data: after the descriptor and the code size byte, up to the
            // terminating empty sub-block.
            const size_t image = std::string(file.begin(), file.end()).find('\x2C', 13 + 3 * 256);
            ASSERT_NE(image, std::string::npos);
            EXPECT_EQ(file[image + 10], codeSize);
            size_t pos = image + 11, written = 0;
            while (pos < file.size() && file[pos] != 0) {
                written += 1 + file[pos];
                pos += 1 + file[pos];
            }
            EXPECT_EQ(CLzwSizeCounter().Count(colour.get(), m, trans, 256, FALSE), written)
                << "code size " << codeSize << (m ? " with transparent pixels" : "");
        }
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
                  GiflibImage(colour.get(), nullptr, 0, std::max(rootBits, 2), false).dataBytes)
            << c.name;
        const SLzwStream classic = ReferenceLzw(pixels, rootBits, kClassicClearAt);
        EXPECT_GE(classic.tables, 3) << c.name;
        EXPECT_EQ(CLzwSizeCounter().Count(colour.get(), nullptr, 0, c.paletteSize, FALSE),
                  ExpectedCount(classic.bytes))
            << c.name;
    }
}

// The choice between a pixel's colour and the transparent index where either shows the same:
// the size reported is what the image so chosen measures and only optional pixels change;
// where neither whole choice is right everywhere, the mix codes shorter than both.
TEST(LzwSizeCounter, ChoosesTransparencyPixelByPixel) {
    const struct {
        const char* name;
        int (*pixel)(int x, int y);
        bool (*optional)(int x, int y);
        bool (*masked)(int x, int y);
        bool shorter; // shorter than both whole choices
    } cases[] = {
        // Unchanged runs of the colours around them, unchanged blocks inside noise: neither
        // whole choice is right everywhere.
        {"runs and blocks", [](int x, int y) { return y < 16 ? (x / 16) % 3 : 1 + Random(12); },
         [](int x, int y) { return y < 16 ? x % 16 >= 4 : (x / 8 + y / 4) % 2 == 0; },
         [](int, int) { return false; }, true},
        {"scattered unchanged pixels in noise, transparent border",
         [](int, int) { return Random(40); }, [](int x, int y) { return (x * 7 + y * 3) % 5 == 0; },
         [](int x, int y) { return x == 0 || y == 0; }, false},
    };
    for (const auto& c : cases) {
        constexpr int w = 64, h = 32;
        DibPtr colour(CreateDibImage(w, h, 8, 0));
        DibPtr optional = NewTestMask(w, h), mask = NewTestMask(w, h), allTrans = NewTestMask(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                GetDibRow(colour.get(), y)[x] = BYTE(c.pixel(x, y));
                const BYTE bit = BYTE(0x80 >> (x % 8));
                if (c.masked(x, y))
                    GetDibRow(mask.get(), y)[x / 8] |= bit;
                if (c.optional(x, y))
                    GetDibRow(optional.get(), y)[x / 8] |= bit;
                if (c.masked(x, y) || c.optional(x, y))
                    GetDibRow(allTrans.get(), y)[x / 8] |= bit;
            }
        // Interlaced, the choice is made in the file's line order and set on the image's rows:
        // the size it reports is the one its mask codes at.
        for (const BOOL interlaced : {TRUE, FALSE}) {
            DibPtr chosen(CopyDib(mask.get()));
            CLzwSizeCounter counter;
            const DWORD size = counter.ChooseTransparent(colour.get(), mask.get(), optional.get(),
                                                         255, 256, interlaced, chosen.get());
            EXPECT_EQ(size, counter.Count(colour.get(), chosen.get(), 255, 256, interlaced))
                << c.name << (interlaced ? ", interlaced" : "");
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!c.optional(x, y)) {
                        ASSERT_EQ(TestMaskBit(chosen.get(), x, y), c.masked(x, y)) << c.name;
                    }
        }
        DibPtr chosen(CopyDib(mask.get()));
        CLzwSizeCounter counter;
        const DWORD size = counter.ChooseTransparent(colour.get(), mask.get(), optional.get(), 255,
                                                     256, FALSE, chosen.get());
        if (c.shorter) {
            const DWORD kept = counter.Count(colour.get(), mask.get(), 255, 256, FALSE);
            const DWORD transparent = counter.Count(colour.get(), allTrans.get(), 255, 256, FALSE);
            EXPECT_LT(size, std::min(kept, transparent)) << c.name;
        }
    }
}

// A bound only cuts a count short once the size is sure to pass it: at or above the size the
// count is exact (and so is the choice of transparent pixels), below it the answer is bound + 1.
TEST(LzwSizeCounter, StopsPastTheBound) {
    constexpr int w = 120, h = 80;
    DibPtr colour(CreateDibImage(w, h, 8, 0));
    DibPtr optional = NewTestMask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            GetDibRow(colour.get(), y)[x] = BYTE(x % 10 < 4 ? 3 : Random(60));
            if ((x / 6 + y / 3) % 3 == 0)
                GetDibRow(optional.get(), y)[x / 8] |= BYTE(0x80 >> (x % 8));
        }
    CLzwSizeCounter counter;
    const DWORD size = counter.Count(colour.get(), nullptr, 255, 256, FALSE);
    DibPtr chosen = NewTestMask(w, h);
    const DWORD mixed = counter.ChooseTransparent(colour.get(), nullptr, optional.get(), 255, 256,
                                                  FALSE, chosen.get());
    ASSERT_GT(size, 200u);
    ASSERT_GT(mixed, 200u);
    for (DWORD bound : {size, size + 1, size / 2, DWORD(10), DWORD(0)})
        EXPECT_EQ(counter.Count(colour.get(), nullptr, 255, 256, FALSE, bound),
                  size <= bound ? size : bound + 1)
            << "bound " << bound;
    for (DWORD bound : {mixed, mixed / 2}) {
        DibPtr bounded = NewTestMask(w, h);
        EXPECT_EQ(counter.ChooseTransparent(colour.get(), nullptr, optional.get(), 255, 256, FALSE,
                                            bounded.get(), bound),
                  mixed <= bound ? mixed : bound + 1)
            << "bound " << bound;
        if (mixed <= bound) {
            EXPECT_EQ(std::memcmp(bounded.get(), chosen.get(), GetDibTotalSize(chosen.get())), 0);
        }
    }
}

TEST(LzwSizeCounter, RefusesTrueColour) {
    DibPtr colour(CreateDibImage(4, 4, 24, 0));
    EXPECT_EQ(CLzwSizeCounter().Count(colour.get(), nullptr, 0, 256, FALSE), 0u);
}

} // namespace
