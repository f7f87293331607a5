/*
 * Reads one pixel of a DIB row as 8-bit red, green and blue, picking the unpacking by bit count.
 * Depths up to 8 bits go through the palette; deeper ones hold the colour themselves.
 */
#include "dib/PixelRead.h"

namespace {

bool FromPalette(unsigned index, const RGBQUAD* palette, int paletteCount, BYTE& red, BYTE& green,
                 BYTE& blue) {
    // A bad index or a missing palette still counts as a successful read, so false from
    // GetPixelRGB means an unsupported bit count only.
    if (!palette || paletteCount <= 0 || index >= unsigned(paletteCount)) {
        red = green = blue = 0;
        return true;
    }
    red = palette[index].rgbRed;
    green = palette[index].rgbGreen;
    blue = palette[index].rgbBlue;
    return true;
}

} // namespace

bool GetPixelRGB(const BYTE* row, int x, int bitCount, const RGBQUAD* palette, int paletteCount,
                 BYTE& red, BYTE& green, BYTE& blue) {
    const size_t i = static_cast<size_t>(x);
    switch (bitCount) {
    case 1:
        return FromPalette((row[i / 8] >> (7 - i % 8)) & 1, palette, paletteCount, red, green,
                           blue);
    case 4:
        return FromPalette((row[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F, palette, paletteCount, red,
                           green, blue);
    case 8:
        return FromPalette(row[i], palette, paletteCount, red, green, blue);
    case 16: {
        // The low byte comes first and bit 15 is ignored. A full 5-bit field gives 31 << 3 = 248,
        // not 255.
        const unsigned v = row[i * 2] | (unsigned(row[i * 2 + 1]) << 8);
        red = static_cast<BYTE>(((v >> 10) & 0x1F) << 3);
        green = static_cast<BYTE>(((v >> 5) & 0x1F) << 3);
        blue = static_cast<BYTE>((v & 0x1F) << 3);
        return true;
    }
    case 24:
    case 32: {
        const BYTE* p = row + i * size_t(bitCount / 8);
        blue = p[0];
        green = p[1];
        red = p[2];
        return true;
    }
    default:
        red = green = blue = 0;
        return false;
    }
}
