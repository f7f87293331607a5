// Small packed DIBs made by the tests: 32-bit BGRA or 8-bit grey, rows bottom-up, addressed
// top-down as the library addresses them.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace qeltest {

// Blue takes the low byte, so a little-endian machine stores the bytes as B, G, R, A.
inline uint32_t Bgra(unsigned b, unsigned g, unsigned r, unsigned a) {
    return b | (g << 8) | (r << 16) | (a << 24);
}

class TestImage {
public:
    // Rows are padded to 4 bytes: width 5 at 8 bits gives (40 + 31) / 32 * 4 = 8. The block is
    // rounded up to whole 64-bit words and starts zeroed, so the palette and the padding are 0.
    TestImage(int width, int height, int bits = 32, uint32_t fill = 0)
        : m_bits(bits), m_stride((width * bits + 31) / 32 * 4), m_palette(bits == 8 ? 256 * 4 : 0),
          m_block((sizeof(BITMAPINFOHEADER) + m_palette + size_t(m_stride) * height + 7) / 8) {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bits);
        // The header must be in place before the first Set, because Row reads the height from it.
        std::memcpy(Header(), &h, sizeof h);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, fill);
    }

    BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(m_block.data()); }
    int Width() { return Header()->biWidth; }
    int Height() { return Header()->biHeight; }

    // The top row is stored last: with height 4, y 0 starts 3 strides into the pixels. The range
    // of y is not checked.
    BYTE* Row(int y) {
        return reinterpret_cast<BYTE*>(m_block.data()) + sizeof(BITMAPINFOHEADER) + m_palette +
               size_t(Height() - 1 - y) * m_stride;
    }
    uint32_t At(int x, int y) {
        if (m_bits == 8)
            return Row(y)[x];
        uint32_t v;
        std::memcpy(&v, Row(y) + 4 * x, 4);
        return v;
    }
    void Set(int x, int y, uint32_t v) {
        if (m_bits == 8)
            Row(y)[x] = static_cast<BYTE>(v);
        else
            std::memcpy(Row(y) + 4 * x, &v, 4);
    }
    // Every pixel of row y, left to right.
    std::vector<uint32_t> RowValues(int y) {
        std::vector<uint32_t> out;
        for (int x = 0; x < Width(); ++x)
            out.push_back(At(x, y));
        return out;
    }
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> out;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                out.push_back(At(x, y));
        return out;
    }

private:
    // m_stride and m_palette, both in bytes, must stay declared before m_block, whose size is
    // computed from them.
    int m_bits;
    int m_stride;
    size_t m_palette;
    std::vector<uint64_t> m_block; // 8-byte aligned like a heap block
};

// Channels count from the low byte: 0 blue, 1 green, 2 red, 3 alpha.
inline unsigned ChanOf(uint32_t p, int i) {
    return (p >> (8 * i)) & 0xFF;
}

} // namespace qeltest
