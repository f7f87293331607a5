/*
 * Turns an uncompressed DIB into a new 32-bit one whose alpha comes from an optional 1-bit mask.
 * Both converters check the header and the mask before they allocate, then walk the rows from the
 * top and write blue, green, red and alpha for each pixel. ConvertTo32BitDib hands 16-bit
 * BI_BITFIELDS images to ConvertBitfieldDibTo32Bits and reads the other depths through
 * GetPixelRGB. The source is only read, and the caller owns the returned block.
 */
#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "dib/PixelRead.h"

#include <cstring>

namespace {

// A block whose header describes an uncompressed image of known layout within the size bound.
bool IsReadableDib(const BITMAPINFOHEADER* dib) {
    // Negative heights are refused because GetDibRow counts rows on the assumption that they are
    // stored bottom-up.
    if (!dib || dib->biSize < sizeof(BITMAPINFOHEADER) || dib->biWidth < 0 || dib->biHeight < 0)
        return false;
    if (dib->biCompression != BI_RGB && dib->biCompression != BI_BITFIELDS)
        return false;
    // Only the header's numbers are checked, so the caller must supply a block at least as long as
    // they describe.
    return GetDibTotalSize(dib) != 0;
}

// The optional mask must be a 1-bit DIB of the image's size: its rows are read beside the image's.
bool MaskFits(const BITMAPINFOHEADER* mask, const BITMAPINFOHEADER* dib) {
    return !mask ||
           (IsReadableDib(mask) && mask->biBitCount == 1 && mask->biCompression == BI_RGB &&
            mask->biWidth == dib->biWidth && mask->biHeight == dib->biHeight);
}

BYTE MaskAlpha(const BITMAPINFOHEADER* mask, int x, int y) {
    return mask && GetMaskBit(GetDibRow(mask, y), x) ? 0 : 255;
}

// A field moved down to bit 0, cut to 8 bits and moved up to fill 8 bits; widths above 8 keep
// the field's high bits.
BYTE WidenField(uint32_t field, int width) {
    const uint32_t v = field & 0xFF;
    const int shift = 8 - width;
    return static_cast<BYTE>((shift >= 0 ? v << shift : v >> -shift) & 0xFF);
}

// Shifting a 32-bit value by 32 or more is undefined in C++, and the widths of two wide colour
// masks can add up to that.
uint32_t ShiftDown(uint32_t v, int shift) {
    return shift >= 32 ? 0 : v >> shift;
}

} // namespace

BITMAPINFOHEADER* ConvertTo32BitDib(const BITMAPINFOHEADER* dib, const BITMAPINFOHEADER* mask) {
    if (!IsReadableDib(dib) || !MaskFits(mask, dib))
        return nullptr;
    const int bits = dib->biBitCount;
    // This must come before the BI_BITFIELDS test below, which turns away every depth but 32.
    if (bits == 16 && dib->biCompression == BI_BITFIELDS)
        return ConvertBitfieldDibTo32Bits(dib, mask);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    if (dib->biCompression == BI_BITFIELDS && bits != 32)
        return nullptr;
    const RGBQUAD* palette = nullptr;
    int paletteCount = 0;
    if (bits <= 8) {
        // The palette starts right behind the header: BI_BITFIELDS was refused above for these
        // depths, so no colour masks lie between.
        palette =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
        paletteCount = static_cast<int>(GetDibPaletteSize(dib) / sizeof(RGBQUAD));
    }
    BITMAPINFOHEADER* out = CreateDibImage(dib->biWidth, dib->biHeight, 32, 0);
    if (!out)
        return nullptr;
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* s = GetDibRow(dib, y);
        BYTE* d = GetDibRow(out, y);
        for (int x = 0; x < dib->biWidth; ++x, d += 4) {
            GetPixelRGB(s, x, bits, palette, paletteCount, d[2], d[1], d[0]);
            d[3] = MaskAlpha(mask, x, y);
        }
    }
    return out;
}

BITMAPINFOHEADER* ConvertBitfieldDibTo32Bits(const BITMAPINFOHEADER* dib,
                                             const BITMAPINFOHEADER* mask) {
    if (!IsReadableDib(dib) || !MaskFits(mask, dib) || dib->biBitCount != 16 ||
        dib->biCompression != BI_BITFIELDS)
        return nullptr;
    const BYTE* masks = reinterpret_cast<const BYTE*>(dib) + dib->biSize;
    uint32_t redMask, greenMask, blueMask;
    std::memcpy(&redMask, masks, 4);
    std::memcpy(&greenMask, masks + 4, 4);
    std::memcpy(&blueMask, masks + 8, 4);
    int shift, redWidth, greenWidth, blueWidth;
    GetBitFieldShift(redMask, shift, redWidth);
    GetBitFieldShift(greenMask, shift, greenWidth);
    GetBitFieldShift(blueMask, shift, blueWidth);
    BITMAPINFOHEADER* out = CreateDibImage(dib->biWidth, dib->biHeight, 32, 0);
    if (!out)
        return nullptr;
    // Only the widths count: the fields are taken as packed from bit 0 upwards, blue first.
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* s = GetDibRow(dib, y);
        BYTE* d = GetDibRow(out, y);
        for (int x = 0; x < dib->biWidth; ++x, s += 2, d += 4) {
            const uint32_t p = s[0] | (uint32_t(s[1]) << 8);
            // With 5-6-5 masks (0xF800, 0x07E0, 0x001F) and p = 0xFFFF, blue is 0x1F << 3 = 0xF8,
            // green is 0x07E0 >> 5 = 0x3F, then << 2 = 0xFC, and red is 0xF800 >> 11 = 0x1F, then
            // << 3 = 0xF8. Full intensity therefore stays a little below 255.
            d[0] = WidenField(p & blueMask & 0xFF, blueWidth);
            d[1] = WidenField(ShiftDown(p & greenMask, blueWidth), greenWidth);
            d[2] = WidenField(ShiftDown(p & redMask, blueWidth + greenWidth), redWidth);
            d[3] = MaskAlpha(mask, x, y);
        }
    }
    return out;
}
