/*
 * Checks images, reaches their palettes, creates small images and masks, and copies pixel blocks.
 * IsFrameDib is the gate: the row, palette and copy functions read header fields without checking
 * them again, so they need images it accepts. No state is kept between calls, and new images are
 * handed out as DibPtr, null when creation fails.
 */
#include "qel/framekit/FrameKitDib.h"

#include <cstring>

namespace FrameKit {

bool IsFrameDib(const BITMAPINFOHEADER* dib) {
    if (!dib || dib->biSize < sizeof(BITMAPINFOHEADER) || dib->biWidth <= 0 || dib->biHeight <= 0 ||
        dib->biCompression != BI_RGB)
        return false;
    switch (dib->biBitCount) {
    case 1:
    case 4:
    case 8:
        // The cap matches the 256-entry tables that GetPaletteColors fills; 0 passes as well.
        if (dib->biClrUsed > 256)
            return false;
        break;
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    return GetDibTotalSize(dib) != 0;
}

bool IsMaskOf(const BITMAPINFOHEADER* mask, const BITMAPINFOHEADER* colour) {
    return IsFrameDib(mask) && mask->biBitCount == 1 && colour &&
           mask->biWidth == colour->biWidth && mask->biHeight == colour->biHeight;
}

bool AnyMaskBit(const BITMAPINFOHEADER* mask, int y, int left, int right) {
    const BYTE* row = GetDibRow(mask, y);
    int x = left;
    // Single bits up to a byte boundary, then whole bytes, then the remaining bits: [3, 21) is
    // read as bits 3 to 7, byte 1 and bits 16 to 20.
    for (; x < right && (x & 7); ++x)
        if (IsMaskBitSet(row, x))
            return true;
    for (; x + 8 <= right; x += 8)
        if (row[x >> 3])
            return true;
    for (; x < right; ++x)
        if (IsMaskBitSet(row, x))
            return true;
    return false;
}

const RGBQUAD* GetPalette(const BITMAPINFOHEADER* dib) {
    // The palette is found through biSize, so headers longer than BITMAPINFOHEADER work too.
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
}

RGBQUAD* GetPalette(BITMAPINFOHEADER* dib) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib) + dib->biSize);
}

int GetPaletteCount(const BITMAPINFOHEADER* dib) {
    return static_cast<int>(GetDibPaletteSize(dib) / sizeof(RGBQUAD));
}

void GetPaletteColors(const BITMAPINFOHEADER* dib, uint32_t (&colors)[256]) {
    const int count = GetPaletteCount(dib);
    const RGBQUAD* palette = GetPalette(dib);
    // Filling all 256 entries lets a caller look up an 8-bit index of any value, even past a short
    // palette.
    for (int i = 0; i < 256; ++i)
        colors[i] = i < count ? (uint32_t(palette[i].rgbRed) << 16) |
                                    (uint32_t(palette[i].rgbGreen) << 8) | palette[i].rgbBlue
                              : 0;
}

DibPtr CreateMaskDib(int width, int height, bool transparent) {
    DibPtr mask(CreateDibImage(width, height, 1, 2));
    if (!mask)
        return nullptr;
    GetPalette(mask.get())[1] = {255, 255, 255, 0};
    if (transparent)
        std::memset(GetDibImageBits(mask.get()), 0xFF,
                    static_cast<size_t>(GetDibStride(width, 1)) * static_cast<size_t>(height));
    return mask;
}

DibPtr CreateDibLike(const BITMAPINFOHEADER* like, int width, int height) {
    const int count = GetPaletteCount(like);
    // The palette copy below needs room for count entries, so like's biClrUsed is passed on.
    DibPtr dib(CreateDibImage(width, height, like->biBitCount,
                              like->biBitCount <= 8 ? static_cast<int>(like->biClrUsed) : 0));
    if (dib && count > 0)
        std::memcpy(GetPalette(dib.get()), GetPalette(like), size_t(count) * sizeof(RGBQUAD));
    return dib;
}

bool CreateTransparentPixel(const BITMAPINFOHEADER* like, DibPtr& colour, DibPtr& mask) {
    colour = CreateDibLike(like, 1, 1);
    mask = CreateMaskDib(1, 1, true);
    if (colour && mask)
        return true;
    // One of the two may have been created; both are dropped so that the caller sees a pair or
    // nothing.
    colour.reset();
    mask.reset();
    return false;
}

void CopyDibBlock(const BITMAPINFOHEADER* src, int sx, int sy, BITMAPINFOHEADER* dst, int dx,
                  int dy, int width, int height) {
    const int bits = src->biBitCount;
    for (int j = 0; j < height; ++j) {
        const BYTE* s = GetDibRow(src, sy + j);
        BYTE* d = GetDibRow(dst, dy + j);
        // Whole-byte pixels go in one copy per row: at 24 bits, dx = 5 starts at byte 15. Below 8
        // bits, pixels share bytes, so each index is moved alone and its neighbours in dst are
        // kept.
        if (bits >= 8) {
            const size_t bytes = size_t(bits / 8);
            std::memcpy(d + size_t(dx) * bytes, s + size_t(sx) * bytes, size_t(width) * bytes);
        } else {
            for (int i = 0; i < width; ++i)
                SetIndex(d, dx + i, bits, GetRowIndex(s, sx + i, bits));
        }
    }
}

} // namespace FrameKit
