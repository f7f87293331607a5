/*
 * Finds the rectangle around the opaque pixels of a mask by scanning each row inwards from both
 * ends. Whole transparent bytes are skipped first, then single bits fix the exact column. The row
 * results are merged into running minima and maxima, which become margins at the end.
 */
#include "qel/framekit/OpaqueBoundary.h"

#include "qel/framekit/FrameKitDib.h"

#include <algorithm>

namespace {

// The bits of byte i of a row that lie past the width, set: padding reads as transparent.
BYTE PaddingBits(int width, size_t i) {
    const int64_t first = int64_t(i) * 8;
    if (first + 8 <= width)
        return 0;
    // Width 10, byte 1: first is 8, and 0xFF >> 2 gives 0x3F, so bits 2 to 7 count as transparent.
    return static_cast<BYTE>(0xFF >> (width - first));
}

} // namespace

BOOL CaclOpaqueBoundary(const BITMAPINFOHEADER* mask, int& left, int& top, int& rightMargin,
                        int& bottomMargin) {
    left = top = rightMargin = bottomMargin = 0;
    if (!FrameKit::IsFrameDib(mask) || mask->biBitCount != 1)
        return FALSE;
    const int width = mask->biWidth, height = mask->biHeight;
    const size_t bytes = (size_t(width) + 7) / 8;
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = GetDibRow(mask, y);
        size_t first = 0;
        while (first < bytes && (row[first] | PaddingBits(width, first)) == 0xFF)
            ++first;
        if (first == bytes)
            continue;
        size_t last = bytes - 1;
        // No lower bound is needed: byte first holds a clear bit, so the scan stops there at the
        // latest.
        while ((row[last] | PaddingBits(width, last)) == 0xFF)
            --last;
        // Within the boundary bytes, the first and last clear bit.
        int x0 = int(first * 8), x1 = std::min(width - 1, int(last * 8) + 7);
        while (FrameKit::IsMaskBitSet(row, x0))
            ++x0;
        // Starting at width - 1 at most keeps clear padding bits from being taken for opaque
        // pixels.
        while (FrameKit::IsMaskBitSet(row, x1))
            --x1;
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxY < 0) {
        left = width;
        top = height;
        return TRUE;
    }
    left = minX;
    top = minY;
    rightMargin = width - 1 - maxX;
    bottomMargin = height - 1 - maxY;
    return TRUE;
}
