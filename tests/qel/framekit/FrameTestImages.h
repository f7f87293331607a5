// Palette frames drawn as text for the frame kit and GIF optimiser tests: one character per
// pixel, '.' transparent, '0'-'9' and 'a'-'z' the palette indexes 0 to 35. Masks have bit 1 for
// transparent pixels (palette entry 1 white), as the export makes them.
#pragma once

#include "dib/DibHelpers.h"

#include <cstring>
#include <string>
#include <vector>

struct TestFrame {
    DibPtr colour;
    DibPtr mask; // null when no pixel is transparent
};

// Palette entry i of the test palette: every entry differs.
inline RGBQUAD TestPaletteEntry(int i) {
    return {BYTE(i * 7), BYTE(255 - i), BYTE(i * 3 + 1), 0};
}

inline void FillTestPalette(BITMAPINFOHEADER* dib) {
    auto* palette = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib) + dib->biSize);
    for (int i = 0; i < (1 << dib->biBitCount); ++i)
        palette[i] = TestPaletteEntry(i);
}

inline int IndexOfChar(char c) {
    return c >= 'a' ? c - 'a' + 10 : c - '0';
}

inline void PutTestIndex(BYTE* row, int x, int bits, int v) {
    if (bits == 8)
        row[x] = BYTE(v);
    else if (bits == 4)
        row[x / 2] |= BYTE(v << (x % 2 ? 0 : 4));
    else
        row[x / 8] |= BYTE((v & 1) << (7 - x % 8));
}

inline int TestIndexAt(const BITMAPINFOHEADER* dib, int x, int y) {
    const BYTE* row = GetDibRow(dib, y);
    switch (dib->biBitCount) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default:
        return row[x];
    }
}

inline bool TestMaskBit(const BITMAPINFOHEADER* mask, int x, int y) {
    return mask && ((GetDibRow(mask, y)[x / 8] >> (7 - x % 8)) & 1);
}

inline DibPtr NewTestMask(int w, int h) {
    DibPtr mask(CreateDibImage(w, h, 1, 2));
    auto* palette = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(mask.get()) + 40);
    palette[1] = {255, 255, 255, 0};
    return mask;
}

inline TestFrame FrameFromRows(const std::vector<std::string>& rows, int bits = 8) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    TestFrame f{DibPtr(CreateDibImage(w, h, bits, 0)), nullptr};
    FillTestPalette(f.colour.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (rows[y][x] == '.') {
                if (!f.mask)
                    f.mask = NewTestMask(w, h);
                GetDibRow(f.mask.get(), y)[x / 8] |= BYTE(0x80 >> (x % 8));
            } else {
                PutTestIndex(GetDibRow(f.colour.get(), y), x, bits, IndexOfChar(rows[y][x]));
            }
        }
    return f;
}

// The frame back as text; transparent pixels show as '.'.
inline std::vector<std::string> RowsOf(const BITMAPINFOHEADER* colour,
                                       const BITMAPINFOHEADER* mask) {
    std::vector<std::string> rows;
    for (int y = 0; y < colour->biHeight; ++y) {
        std::string row;
        for (int x = 0; x < colour->biWidth; ++x)
            row += TestMaskBit(mask, x, y)
                       ? '.'
                       : "0123456789abcdefghijklmnopqrstuvwxyz"[TestIndexAt(colour, x, y)];
        rows.push_back(row);
    }
    return rows;
}

// A mask alone: '#' opaque, '.' transparent.
inline DibPtr MaskFromRows(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    DibPtr mask = NewTestMask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[y][x] == '.')
                GetDibRow(mask.get(), y)[x / 8] |= BYTE(0x80 >> (x % 8));
    return mask;
}
