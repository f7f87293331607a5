// Packed 32-bit DIBs made by the effect tests, with pixel access from the top row.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace effects_test {

// Pixels as 0xAARRGGBB (stored bytes blue, green, red, alpha).
constexpr uint32_t kClearWhite = 0x00FFFFFF;

class TestDib {
public:
    TestDib(int width, int height, uint32_t fill = 0)
        : m_width(width), m_height(height), m_bytes(40 + size_t(width) * height * 4) {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = 32;
        std::memcpy(m_bytes.data(), &h, sizeof h);
        Fill(fill);
    }

    BITMAPINFOHEADER* get() { return reinterpret_cast<BITMAPINFOHEADER*>(m_bytes.data()); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    uint32_t At(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, Address(x, y), 4);
        return v;
    }
    void Set(int x, int y, uint32_t v) { std::memcpy(Address(x, y), &v, 4); }
    void Fill(uint32_t v) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                Set(x, y, v);
    }
    bool SamePixels(const TestDib& other) const {
        return m_width == other.m_width && m_height == other.m_height &&
               std::memcmp(m_bytes.data() + 40, other.m_bytes.data() + 40, m_bytes.size() - 40) ==
                   0;
    }
    // Pixels that differ from v.
    int CountNot(uint32_t v) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += At(x, y) != v;
        return n;
    }
    // Sum over all pixels of |this - other| per blue, green and red byte.
    int64_t ColourDistance(const TestDib& other) const {
        int64_t sum = 0;
        for (size_t i = 40; i < m_bytes.size(); ++i)
            if ((i - 40) % 4 != 3)
                sum += std::abs(int(m_bytes[i]) - int(other.m_bytes[i]));
        return sum;
    }

private:
    unsigned char* Address(int x, int y) {
        return m_bytes.data() + 40 + (size_t(m_height - 1 - y) * m_width + x) * 4;
    }
    const unsigned char* Address(int x, int y) const {
        return m_bytes.data() + 40 + (size_t(m_height - 1 - y) * m_width + x) * 4;
    }

    int m_width, m_height;
    std::vector<unsigned char> m_bytes;
};

// Opaque pixels of many different colours, so that misplaced pixels show.
inline TestDib Pattern(int width, int height) {
    TestDib dib(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u * 65537u;
            dib.Set(x, y, 0xFF000000u | (h & 0x00FFFFFFu));
        }
    return dib;
}

} // namespace effects_test
