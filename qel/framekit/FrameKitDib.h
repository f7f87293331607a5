// Pixel access and small DIBs shared by the frame kit: palette indexes written to 1-, 4- and 8-bit
// rows, 1-bit masks (bit 1 = transparent, palette entry 1 white), and blocks copied between images.
#pragma once

#include "dib/DibHelpers.h"

#include <cstdint>

namespace FrameKit {

// Palette indexes are read with GetRowIndex (dib/DibHelpers.h); this writes one, most
// significant bits first.
inline void SetIndex(BYTE* row, int x, int bitCount, unsigned value) {
    const size_t i = static_cast<size_t>(x);
    switch (bitCount) {
    case 1: {
        const BYTE bit = static_cast<BYTE>(0x80 >> (i & 7));
        row[i >> 3] = static_cast<BYTE>((value & 1) ? (row[i >> 3] | bit) : (row[i >> 3] & ~bit));
        break;
    }
    case 4: {
        const int shift = (i & 1) ? 0 : 4;
        row[i >> 1] =
            static_cast<BYTE>((row[i >> 1] & ~(0x0F << shift)) | ((value & 0x0F) << shift));
        break;
    }
    default:
        row[i] = static_cast<BYTE>(value);
    }
}

inline bool IsMaskBitSet(const BYTE* row, int x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

inline void SetMaskBit(BYTE* row, int x) {
    row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
}

// True for an uncompressed bottom-up DIB of 1, 4, 8, 24 or 32 bits with pixels, whose palette
// holds at most 256 entries.
bool IsFrameDib(const BITMAPINFOHEADER* dib);
// True when mask is a usable 1-bit DIB of the colour image's size.
bool IsMaskOf(const BITMAPINFOHEADER* mask, const BITMAPINFOHEADER* colour);
// True when some bit of mask row y is set within the columns [left, right).
bool AnyMaskBit(const BITMAPINFOHEADER* mask, int y, int left, int right);

const RGBQUAD* GetPalette(const BITMAPINFOHEADER* dib);
RGBQUAD* GetPalette(BITMAPINFOHEADER* dib);
// Entries of the palette that follows the header (0 above 8 bits).
int GetPaletteCount(const BITMAPINFOHEADER* dib);
// The colour of every palette index (black past the palette), as 0x00RRGGBB.
void GetPaletteColors(const BITMAPINFOHEADER* dib, uint32_t (&colors)[256]);

// New 1-bit mask of width x height, every bit set (transparent) or clear (opaque).
DibPtr CreateMaskDib(int width, int height, bool transparent);
// New zeroed image of the same depth and palette as like.
DibPtr CreateDibLike(const BITMAPINFOHEADER* like, int width, int height);
// A 1 x 1 image of like's depth and palette with pixel value 0, and a 1 x 1 mask whose bit is
// set: one transparent pixel. FALSE, both null, when memory runs out.
bool CreateTransparentPixel(const BITMAPINFOHEADER* like, DibPtr& colour, DibPtr& mask);
// Copies the width x height block at (sx, sy) of src to (dx, dy) of dst; both have the same
// depth and the block lies inside both.
void CopyDibBlock(const BITMAPINFOHEADER* src, int sx, int sy, BITMAPINFOHEADER* dst, int dx,
                  int dy, int width, int height);

} // namespace FrameKit
