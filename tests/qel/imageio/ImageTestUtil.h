// Helpers of the image I/O tests: small images made in memory, pixel reading, loading and
// saving through the library's memory entry points, and hand-made files.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageIO.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ImageTest {

using Bytes = std::vector<BYTE>;
using Bgra = std::array<BYTE, 4>;

// A 32-bit image whose pixel (x, y) (y from the top) is f(x, y) as blue, green, red, alpha.
DibPtr MakeBgra(int width, int height, const std::function<Bgra(int, int)>& f);
// A 24-bit image of f's blue, green and red.
DibPtr MakeBgr(int width, int height, const std::function<Bgra(int, int)>& f);
// A palette image of 1, 4 or 8 bits: palette entries, pixel (x, y) = index(x, y).
DibPtr MakeIndexed(int width, int height, int bits, const std::vector<Bgra>& palette,
                   const std::function<int(int, int)>& index);
// A 1-bit mask (palette entry 1 white) with bit (x, y) = transparent(x, y).
DibPtr MakeMask(int width, int height, const std::function<bool(int, int)>& transparent);

// Pixel (x, y) of any image as blue, green, red, alpha (alpha 255 below 32 bits).
Bgra PixelAt(const BITMAPINFOHEADER* dib, int x, int y);
// Palette index of a palette image.
int IndexAt(const BITMAPINFOHEADER* dib, int x, int y);
bool MaskBit(const BITMAPINFOHEADER* mask, int x, int y);
// Whether every pixel of two images of the same size reads the same (colour and alpha).
bool SamePixels(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b);
// The largest channel difference between two images of the same size; 255 + 1 on size mismatch.
int MaxChannelDifference(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b);

// A colourful test pattern: gradients with a few hard edges.
Bgra Pattern(int x, int y);
// A palette of four: red, green, blue and a dark grey.
extern const std::vector<Bgra> kFourColours;

// The whole file; empty when it cannot be read.
Bytes ReadAll(const std::string& path);
// Loads bytes as the format into the pack.
QELRESULT LoadBytes(LONG format, const Bytes& bytes, CQelImageInfoPack& pack);
// Saves a one-image pack of the format; empty on failure (the result is in *result).
Bytes SaveOne(LONG format, const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask = nullptr,
              DWORD option = 0, QELRESULT* result = nullptr);
// Number of blocks of a loaded pack, and whether no block holds an image.
size_t BlockCount(const CQelImageInfoPack& pack);
bool HoldsNoImages(const CQelImageInfoPack& pack);

// Little-endian writers for hand-made files.
void Put16(Bytes& b, uint32_t v);
void Put32(Bytes& b, uint32_t v);
void PutTag(Bytes& b, const char* tag);
void Patch32(Bytes& b, size_t at, uint32_t v);
// Big-endian, and a PNG chunk with its checksum.
void PutBE32(Bytes& b, uint32_t v);
void PutPngChunk(Bytes& b, const char* type, const Bytes& body);

// A BMP file: the file header, an info header of headerSize bytes (12, 40, 108, 124), the masks
// of a 40-byte header with bit fields, the palette and the given pixel bytes.
struct BmpFields {
    DWORD headerSize = 40;
    LONG width = 1, height = 1;
    WORD bits = 24;
    DWORD compression = BI_RGB;
    DWORD colorsUsed = 0;
    std::vector<DWORD> masks;  // after a 40-byte header, or inside a larger one
    std::vector<Bgra> palette; // RGBQUADs (RGBTRIPLEs for a 12-byte header)
    Bytes pixels;
    int64_t offBits = -1; // -1: right after the palette
};
Bytes BuildBmp(const BmpFields& fields);

// A GIF built by hand, its LZW data written one code per pixel (a clear code before each) so
// that any pixel values and code sizes can be stored.
struct GifFrameFields {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<Bgra> localPalette; // none when empty; the size is rounded up to a power of two
    bool interlaced = false;
    bool control = false; // a graphic control extension before the image
    BYTE controlPacked = 0;
    WORD delay = 0;
    BYTE transparent = 0;
    int codeSize = 0; // LZW minimum code size written; 0 = from the palette size (at least 2)
    std::vector<int> pixels; // rows in display order
};
struct GifFields {
    int width = 1, height = 1;
    std::vector<Bgra> globalPalette;
    BYTE background = 0;
    std::vector<GifFrameFields> frames;
    bool trailer = true;
};
Bytes BuildGif(const GifFields& fields);

// An icon or cursor file of the given entries, written as they are (directory fields and data).
struct IconEntryFields {
    BYTE width = 0, height = 0, colors = 0;
    WORD planesOrHotX = 1, bitsOrHotY = 32;
    int64_t bytesInRes = -1; // -1: the data's size
    int64_t offset = -1;     // -1: where the data lands
    Bytes data;
};
Bytes BuildIcon(WORD type, const std::vector<IconEntryFields>& entries);
// The data of a bitmap icon entry (header with doubled height, palette, XOR rows, AND rows).
Bytes IconBitmapData(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask);

// An ANI file of icon chunks with optional rate and sequence chunks.
struct AniFields {
    DWORD flags = 1;
    DWORD steps = 0; // anih step count; 0 = number of frames
    DWORD jifRate = 10;
    std::vector<Bytes> frames;
    std::vector<DWORD> rates, sequence;
};
Bytes BuildAni(const AniFields& fields);

} // namespace ImageTest
