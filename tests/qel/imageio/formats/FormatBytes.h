// Helpers for the format tests: byte builders for hand-made files and small test images.
#pragma once

#include "qel/imageio/formats/RasterImage.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace FormatTest {

using Bytes = std::vector<uint8_t>;

// Grows a byte buffer in little-endian order, except for the BE calls. The appending calls return
// the writer, so a header can be written as one chain in file order.
struct ByteWriter {
    Bytes data;

    ByteWriter& U8(unsigned v) {
        data.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // U8 keeps the low byte only, so bits above 16 are dropped: 0x12345 is written as 45 23.
    ByteWriter& U16(unsigned v) { return U8(v & 0xFF).U8(v >> 8); }
    ByteWriter& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Negative values go out in two's complement, -1 as FF FF.
    ByteWriter& I16(int v) { return U16(static_cast<uint16_t>(v)); }
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    // Copies the bits instead of converting the value: 1.0f is 0x3F800000 and is written as 00 00
    // 80 3F.
    ByteWriter& F32(float v) {
        uint32_t u;
        static_assert(sizeof u == sizeof v);
        std::memcpy(&u, &v, sizeof u);
        return U32(u);
    }
    ByteWriter& BE16(unsigned v) { return U8(v >> 8).U8(v & 0xFF); }
    ByteWriter& BE32(uint32_t v) { return BE16(v >> 16).BE16(v & 0xFFFF); }
    ByteWriter& Raw(std::initializer_list<int> bytes) {
        for (int b : bytes)
            U8(static_cast<unsigned>(b));
        return *this;
    }
    ByteWriter& Raw(const Bytes& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteWriter& Text(const std::string& s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& Zeros(size_t n) {
        data.resize(data.size() + n, 0);
        return *this;
    }
    size_t Size() const { return data.size(); }
    // Overwrites four bytes already written and never grows the buffer, so at + 4 must not exceed
    // Size().
    void Patch32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// Members follow the byte order of a raster row. Equality includes alpha, which is how opaque
// black differs from a clear pixel.
struct RasterPixel {
    uint8_t b, g, r, a;
    friend bool operator==(const RasterPixel&, const RasterPixel&) = default;
};

// A pixel of the colour, opaque unless alpha says otherwise.
inline RasterPixel Rgb(int r, int g, int b, int a = 255) {
    return {uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)};
}

// Does no range check; x and y must lie inside the image.
inline RasterPixel PixelAt(const QelFormats::RasterImage& image, int x, int y) {
    const uint8_t* p = image.Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline std::string ToString(const RasterPixel& p) {
    return "(b" + std::to_string(p.b) + " g" + std::to_string(p.g) + " r" + std::to_string(p.r) +
           " a" + std::to_string(p.a) + ")";
}

// A w x h image of varied colours with runs (so run-length coders meet repeats and literals),
// including bytes of 0xC0 and above.
inline QelFormats::RasterImage MakeTestImage(int w, int h, bool alpha) {
    QelFormats::RasterImage image;
    image.Allocate(w, h);
    // The fixed seed yields the same image on every run, and the unsigned arithmetic wraps by
    // design.
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Row(y) + x * 4;
            // With w = 9, columns 4 to 8 copy column 3, giving a run of six equal pixels. The x >
            // 0 test matters for w = 1, where the first pixel has no left neighbour.
            if (x >= w / 2 && x > 0) { // repeat the pixel on the left
                for (int c = 0; c < 4; ++c)
                    p[c] = p[c - 4];
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                seed = seed * 214013 + 2531011;
                // Takes bits 16 to 23, since the low bits of such a generator repeat after short
                // cycles.
                p[c] = static_cast<uint8_t>(seed >> 16);
            }
            // Alpha starts at 0 in the top left corner and wraps at 256, so both clear and nearly
            // opaque pixels occur.
            p[3] = alpha ? static_cast<uint8_t>((x * 97 + y * 31) & 0xFF) : 255;
        }
    image.hasAlpha = alpha;
    return image;
}

} // namespace FormatTest
