/*
 * Computes the layout of packed DIBs and creates, copies, converts and frees their blocks. Sizes
 * are worked out in 64 bits by GetDibTotalSize, which answers 0 for numbers it refuses; creation
 * and copying both rely on that answer before they allocate. GetDibImageBits finds the pixels by
 * adding up the same header, mask and palette parts, so the two must change together. The returned
 * blocks belong to the caller, who releases them with FreeDib.
 */
#include "dib/DibHelpers.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kMaskBytes = 12;

// Palette entries of a header: biClrUsed when set, else 2^bits; none above 8 bits.
int64_t PaletteEntries(const BITMAPINFOHEADER* dib) {
    if (dib->biBitCount > 8)
        return 0;
    return dib->biClrUsed ? static_cast<int64_t>(dib->biClrUsed) : int64_t(1) << dib->biBitCount;
}

// A size of 0, the answer of GetDibTotalSize for refused numbers, falls under the lower bound
// here, so CreateDibImage needs no test of its own.
BITMAPINFOHEADER* AllocateZeroed(size_t size) {
    if (size < sizeof(BITMAPINFOHEADER) || size > kMaxDibBytes)
        return nullptr;
    BYTE* block = new (std::nothrow) BYTE[size];
    if (!block)
        return nullptr;
    std::memset(block, 0, size);
    return reinterpret_cast<BITMAPINFOHEADER*>(block);
}

} // namespace

int64_t GetDibStride(int64_t width, int64_t bitCount) {
    if (width < 0 || bitCount < 0)
        return -1;
    // Rounds the bits up to whole 32-bit units: 3 pixels of 24 bits give (72 + 31) / 32 = 3 units,
    // so 12 bytes for 9 bytes of pixels.
    return (width * bitCount + 31) / 32 * 4;
}

size_t GetDibPaletteSize(const BITMAPINFOHEADER* dib) {
    return static_cast<size_t>(PaletteEntries(dib)) * sizeof(RGBQUAD);
}

size_t GetDibTotalSize(const BITMAPINFOHEADER* dib) {
    if (!dib || dib->biWidth < 0 || dib->biHeight < 0 || dib->biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // stride x height can pass 64 bits for a header read from a file (bit counts up to 65535):
    // bound the factor before multiplying.
    const uint64_t stride = static_cast<uint64_t>(GetDibStride(dib->biWidth, dib->biBitCount));
    if (dib->biHeight > 0 && stride > kMaxDibBytes / uint64_t(dib->biHeight))
        return 0;
    // The sum cannot wrap: the rows are bounded by the test above, and even 2^32 palette entries
    // take only 16 GB, which the final comparison refuses.
    uint64_t size = uint64_t(dib->biSize) + (dib->biCompression == BI_BITFIELDS ? kMaskBytes : 0) +
                    GetDibPaletteSize(dib) + stride * uint64_t(dib->biHeight);
    return size > kMaxDibBytes ? 0 : static_cast<size_t>(size);
}

BITMAPINFOHEADER* CreateDibImage(int width, int height, int bitCount, int colorsUsed) {
    if (width < 0 || height < 0 || bitCount <= 0 || bitCount > 32 || colorsUsed < 0)
        return nullptr;
    if (bitCount <= 8 && colorsUsed > 256)
        return nullptr;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    // Left at 0, biClrUsed stands for a full palette of 2^bits entries, and the size computed next
    // includes it.
    if (colorsUsed > 0 && bitCount <= 8)
        header.biClrUsed = static_cast<DWORD>(colorsUsed);
    size_t size = GetDibTotalSize(&header);
    BITMAPINFOHEADER* dib = AllocateZeroed(size);
    if (dib)
        *dib = header;
    return dib;
}

BYTE* GetDibImageBits(BITMAPINFOHEADER* dib) {
    return reinterpret_cast<BYTE*>(dib) + dib->biSize +
           (dib->biCompression == BI_BITFIELDS ? kMaskBytes : 0) + GetDibPaletteSize(dib);
}

const BYTE* GetDibImageBits(const BITMAPINFOHEADER* dib) {
    return GetDibImageBits(const_cast<BITMAPINFOHEADER*>(dib));
}

BITMAPINFOHEADER* CopyDib(const BITMAPINFOHEADER* dib) {
    size_t size = GetDibTotalSize(dib);
    if (size == 0)
        return nullptr;
    // No zero fill is needed here, since the copy overwrites the whole block.
    BYTE* block = new (std::nothrow) BYTE[size];
    if (!block)
        return nullptr;
    std::memcpy(block, dib, size);
    return reinterpret_cast<BITMAPINFOHEADER*>(block);
}

BITMAPINFOHEADER* ConvertDibTo24Bits(const BITMAPINFOHEADER* dib) {
    if (!dib || dib->biBitCount != 32)
        return nullptr;
    BITMAPINFOHEADER* out = CreateDibImage(dib->biWidth, dib->biHeight, 24, 0);
    if (!out)
        return nullptr;
    const int w = dib->biWidth;
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* s = GetDibRow(dib, y);
        BYTE* d = GetDibRow(out, y);
        // The pointers advance by pixel size only and are set anew for each row, because 24-bit
        // rows may end in padding. Those padding bytes keep the zeros from CreateDibImage.
        for (int x = 0; x < w; ++x, s += 4, d += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return out;
}

void SetMaskRect(BITMAPINFOHEADER* mask, const RECT& rect) {
    // Clipped to the mask: a rectangle reaching outside would write past the rows.
    const LONG left = std::max<LONG>(rect.left, 0), right = std::min(rect.right, mask->biWidth);
    const LONG top = std::max<LONG>(rect.top, 0), bottom = std::min(rect.bottom, mask->biHeight);
    if (left >= right || top >= bottom)
        return;
    const size_t stride = static_cast<size_t>(GetDibStride(mask->biWidth, 1));
    BYTE* bits = GetDibImageBits(mask);
    for (LONG y = top; y < bottom; ++y) {
        BYTE* row = bits + static_cast<size_t>(mask->biHeight - 1 - y) * stride;
        // The leftmost pixel is the top bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        // Bits already set stay set, so several rectangles can be gathered in one mask.
        for (LONG x = left; x < right; ++x)
            row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
}

void GetBitFieldShift(DWORD mask, int& shift, int& width) {
    shift = 0;
    width = 0;
    // Without this return the first loop would never end, as a zero mask has no set bit to stop
    // at.
    if (mask == 0)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    // Counts only the lowest unbroken run of bits: 0x07E0 gives shift 5 and width 6, while bits
    // above a gap are ignored.
    while (mask & 1) {
        mask >>= 1;
        ++width;
    }
}

// The block must come from new BYTE[], as the functions above allocate it; null is accepted,
// because delete[] ignores it.
void FreeDib(BITMAPINFOHEADER* dib) {
    delete[] reinterpret_cast<BYTE*>(dib);
}
