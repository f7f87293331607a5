// Small images for the transform tests: 32-bit and 8-bit grey DIBs with pixel access by
// (x, y from the top).
#pragma once

#include "dib/DibHelpers.h"
#include "qel/transform/QelObjImage.h"

#include <array>
#include <cstring>

using Bgra = std::array<BYTE, 4>;

inline DibPtr MakeDib32(int w, int h, Bgra fill = {0, 0, 0, 0}) {
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(GetDibRow(dib.get(), y) + 4 * x, fill.data(), 4);
    return dib;
}

// An 8-bit image with the grey palette (entry i = (i, i, i)), every pixel = level.
inline DibPtr MakeGrey8(int w, int h, BYTE level = 0) {
    DibPtr dib(CreateDibImage(w, h, 8, 256));
    auto* palette = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib.get()) + 40);
    for (int i = 0; i < 256; ++i)
        palette[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
    for (int y = 0; y < h; ++y)
        std::memset(GetDibRow(dib.get(), y), level, static_cast<size_t>(w));
    return dib;
}

inline Bgra Px(const BITMAPINFOHEADER* dib, int x, int y) {
    Bgra p;
    std::memcpy(p.data(), GetDibRow(dib, y) + 4 * x, 4);
    return p;
}

inline void SetPx(BITMAPINFOHEADER* dib, int x, int y, Bgra p) {
    std::memcpy(GetDibRow(dib, y) + 4 * x, p.data(), 4);
}

inline BYTE& Grey(BITMAPINFOHEADER* dib, int x, int y) {
    return GetDibRow(dib, y)[x];
}

// A wrapper attached on construction.
struct Wrapped {
    explicit Wrapped(BITMAPINFOHEADER* dib) { image.Attach(dib); }
    CQelObjImage image;
};
