// Small 32-bit DIB fixtures for the pixel tests: pixels given and read as 0xAARRGGBB.
#pragma once

#include "dib/DibHelpers.h"

#include <cstring>
#include <vector>

inline uint32_t GetPx(const BITMAPINFOHEADER* dib, int x, int y) {
    const BYTE* p = GetDibRow(dib, y) + size_t(x) * 4;
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void SetPx(BITMAPINFOHEADER* dib, int x, int y, uint32_t argb) {
    BYTE* p = GetDibRow(dib, y) + size_t(x) * 4;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(argb >> (8 * i));
}

// Rows from the top, left to right.
inline DibPtr Make32(int w, int h, const std::vector<uint32_t>& pixels) {
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPx(dib.get(), x, y, pixels[size_t(y) * w + x]);
    return dib;
}

inline DibPtr Filled32(int w, int h, uint32_t argb) {
    return Make32(w, h, std::vector<uint32_t>(size_t(w) * h, argb));
}

// A 24-bit image whose pixel (x, y from the top) is colour(x, y), given as 0x00RRGGBB.
template <class Colour> DibPtr Image24(int w, int h, Colour colour) {
    DibPtr dib(CreateDibImage(w, h, 24, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const DWORD c = colour(x, y);
            BYTE* p = GetDibRow(dib.get(), y) + 3 * x;
            p[0] = BYTE(c), p[1] = BYTE(c >> 8), p[2] = BYTE(c >> 16);
        }
    return dib;
}

inline std::vector<uint32_t> Pixels(const BITMAPINFOHEADER* dib) {
    std::vector<uint32_t> out;
    for (int y = 0; y < dib->biHeight; ++y)
        for (int x = 0; x < dib->biWidth; ++x)
            out.push_back(GetPx(dib, x, y));
    return out;
}
