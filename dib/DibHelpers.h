// Packed DIBs: one heap block holding a BITMAPINFOHEADER, the optional colour masks and palette,
// and the pixel rows, bottom-up, each padded to 4 bytes. Blocks are allocated as BYTE arrays and
// freed with FreeDib (or DibPtr).
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <memory>

// Upper bound of a block this system allocates; larger sizes are refused as overflow.
constexpr uint64_t kMaxDibBytes = (uint64_t(1) << 30) + 4096;

// Bytes of one padded row, computed in 64 bits; -1 for a negative width or bit count.
int64_t GetDibStride(int64_t width, int64_t bitCount);
// Bytes of the palette of a header (0 above 8 bits).
size_t GetDibPaletteSize(const BITMAPINFOHEADER* dib);
// Total size of the block: header, masks, palette and rows; 0 when the header's numbers are
// negative or exceed kMaxDibBytes.
size_t GetDibTotalSize(const BITMAPINFOHEADER* dib);

// New zero-filled block; null when the numbers are out of range or the allocation fails.
BITMAPINFOHEADER* CreateDibImage(int width, int height, int bitCount, int colorsUsed);
// First stored pixel row.
BYTE* GetDibImageBits(BITMAPINFOHEADER* dib);
const BYTE* GetDibImageBits(const BITMAPINFOHEADER* dib);
// New block with the same bytes; null for null or a failed allocation.
BITMAPINFOHEADER* CopyDib(const BITMAPINFOHEADER* dib);
// New 24-bit DIB of the blue, green and red bytes of a 32-bit DIB.
BITMAPINFOHEADER* ConvertDibTo24Bits(const BITMAPINFOHEADER* dib);
// Sets the bits of the rectangle (clipped to the mask) in a 1-bit mask DIB.
void SetMaskRect(BITMAPINFOHEADER* mask, const RECT& rect);
// Shift and width of the set bits of a colour mask; (0, 0) for a zero mask.
void GetBitFieldShift(DWORD mask, int& shift, int& width);

void FreeDib(BITMAPINFOHEADER* dib);

struct DibDeleter {
    void operator()(BITMAPINFOHEADER* dib) const { FreeDib(dib); }
};
using DibPtr = std::unique_ptr<BITMAPINFOHEADER, DibDeleter>;

// Address of image row y counted from the top (rows are stored bottom-up).
inline BYTE* GetDibRow(BITMAPINFOHEADER* dib, int y) {
    return GetDibImageBits(dib) +
           static_cast<size_t>(dib->biHeight - 1 - y) *
               static_cast<size_t>(GetDibStride(dib->biWidth, dib->biBitCount));
}
inline const BYTE* GetDibRow(const BITMAPINFOHEADER* dib, int y) {
    return GetDibRow(const_cast<BITMAPINFOHEADER*>(dib), y);
}

// Palette index of pixel x in a row of a 1-, 4- or 8-bit image (bits).
inline int GetRowIndex(const BYTE* row, int x, int bits) {
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default:
        return row[x];
    }
}
