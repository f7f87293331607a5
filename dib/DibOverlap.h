// Where two placed 32-bit DIBs meet: the checks and rectangle arithmetic shared by the blends,
// copies and composites. Coordinates are computed in 64 bits, so positions far outside cannot
// overflow.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

namespace dibblend {

// A 32-bit DIB with non-negative width and height (rows stored bottom-up).
bool IsDib32(const BITMAPINFOHEADER* dib);

// The pixels that a source placed at srcPos covers of a destination placed at dstPos, both at
// actual size: `width` x `height` pixels from (dstX, dstY) of the destination and (srcX, srcY)
// of the source.
struct Overlap {
    int dstX = 0, dstY = 0, srcX = 0, srcY = 0, width = 0, height = 0;
};
// False when the placed rectangles do not meet.
bool FindOverlap(const BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                 POINT srcPos, Overlap& out);

// Calls row(d, s, width) for every row of the overlap, d and s at its first pixel in dst and
// src; nothing when the placed rectangles do not meet.
template <class Row>
void ForEachOverlapRow(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                       POINT srcPos, Row row) {
    Overlap o;
    if (!FindOverlap(dst, dstPos, src, srcPos, o))
        return;
    for (int j = 0; j < o.height; ++j)
        row(GetDibRow(dst, o.dstY + j) + size_t(o.dstX) * 4,
            GetDibRow(src, o.srcY + j) + size_t(o.srcX) * 4, o.width);
}

// Half-open interval [lo, hi) intersected with [clipLo, clipHi); false when empty.
bool ClipSpan(int64_t& lo, int64_t& hi, int64_t clipLo, int64_t clipHi);

} // namespace dibblend
