/*
 * Decides whether two frames look the same, cheapest checks first: usable images, then size, depth
 * and palette, then the pixels row by row. A row with no transparent pixel in either frame is
 * compared directly; otherwise each pixel's transparency is checked before its value. The first
 * difference ends the comparison.
 */
#include "qel/framekit/CompareFrame.h"

#include "qel/framekit/FrameKitDib.h"

#include <cstring>

namespace {

bool SamePalettes(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    // Equal counts are checked first so that memcmp stays inside both palettes. Two images without
    // a palette compare zero bytes and match. Entry order matters: the same colours in another
    // order make the frames differ.
    const int count = FrameKit::GetPaletteCount(a);
    return count == FrameKit::GetPaletteCount(b) &&
           std::memcmp(FrameKit::GetPalette(a), FrameKit::GetPalette(b),
                       size_t(count) * sizeof(RGBQUAD)) == 0;
}

bool MaskBit(const BYTE* row, int x) {
    return row && FrameKit::IsMaskBitSet(row, x);
}

bool SamePixel(const BYTE* a, const BYTE* b, int x, int bits) {
    // Below 8 bits several pixels share a byte, so the index is unpacked. Otherwise whole bytes
    // are compared: at 24 bits, pixel 5 is the 3 bytes from offset 15.
    if (bits < 8)
        return GetRowIndex(a, x, bits) == GetRowIndex(b, x, bits);
    const size_t bytes = size_t(bits / 8);
    return std::memcmp(a + size_t(x) * bytes, b + size_t(x) * bytes, bytes) == 0;
}

} // namespace

BOOL CompareFrame(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                  const BITMAPINFOHEADER* colour2, const BITMAPINFOHEADER* mask2) {
    if (!FrameKit::IsFrameDib(colour) || !FrameKit::IsFrameDib(colour2) ||
        (mask && !FrameKit::IsMaskOf(mask, colour)) ||
        (mask2 && !FrameKit::IsMaskOf(mask2, colour2)))
        return FALSE;
    if (colour->biWidth != colour2->biWidth || colour->biHeight != colour2->biHeight ||
        colour->biBitCount != colour2->biBitCount || !SamePalettes(colour, colour2))
        return FALSE;
    const int width = colour->biWidth, bits = colour->biBitCount;
    for (int y = 0; y < colour->biHeight; ++y) {
        const BYTE* m1 = mask ? GetDibRow(mask, y) : nullptr;
        const BYTE* m2 = mask2 ? GetDibRow(mask2, y) : nullptr;
        const BYTE* a = GetDibRow(colour, y);
        const BYTE* b = GetDibRow(colour2, y);
        const bool anyTransparent = (mask && FrameKit::AnyMaskBit(mask, y, 0, width)) ||
                                    (mask2 && FrameKit::AnyMaskBit(mask2, y, 0, width));
        if (!anyTransparent) {
            // Only the pixels' own bytes are compared, since the padding at the row's end may
            // differ between equal pictures.
            if (bits >= 8 && std::memcmp(a, b, size_t(width) * size_t(bits / 8)) != 0)
                return FALSE;
            // No memcmp here: the last byte can hold unused bits, such as 6 of them in a 1-bit row
            // 10 wide.
            if (bits < 8)
                for (int x = 0; x < width; ++x)
                    if (!SamePixel(a, b, x, bits))
                        return FALSE;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const bool t1 = MaskBit(m1, x), t2 = MaskBit(m2, x);
            // Transparency must agree; where both are transparent, the hidden values are ignored.
            if (t1 != t2 || (!t1 && !SamePixel(a, b, x, bits)))
                return FALSE;
        }
    }
    return TRUE;
}
