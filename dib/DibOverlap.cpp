/*
 * Checks 32-bit DIBs and cuts two placed rectangles down to their common part. FindOverlap clips
 * the source's span against the destination's on each axis, then turns the shared coordinates into
 * offsets within each image.
 */
#include "dib/DibOverlap.h"

#include <algorithm>

namespace dibblend {

bool IsDib32(const BITMAPINFOHEADER* dib) {
    return dib && dib->biBitCount == 32 && dib->biWidth >= 0 && dib->biHeight >= 0 &&
           dib->biSize >= sizeof(BITMAPINFOHEADER);
}

// Both ends are changed even when the result is false.
bool ClipSpan(int64_t& lo, int64_t& hi, int64_t clipLo, int64_t clipHi) {
    lo = std::max(lo, clipLo);
    hi = std::min(hi, clipHi);
    return lo < hi;
}

bool FindOverlap(const BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                 POINT srcPos, Overlap& out) {
    if (!IsDib32(dst) || !IsDib32(src))
        return false;
    int64_t x0 = srcPos.x, x1 = int64_t(srcPos.x) + src->biWidth;
    int64_t y0 = srcPos.y, y1 = int64_t(srcPos.y) + src->biHeight;
    if (!ClipSpan(x0, x1, dstPos.x, int64_t(dstPos.x) + dst->biWidth) ||
        !ClipSpan(y0, y1, dstPos.y, int64_t(dstPos.y) + dst->biHeight))
        return false;
    // A 50-wide source at x = 80 over a 100-wide destination at x = 10 meets it in [80, 110),
    // giving dstX 70, srcX 0 and width 30. The offsets lie inside the images, so they fit an int.
    out.dstX = static_cast<int>(x0 - dstPos.x);
    out.dstY = static_cast<int>(y0 - dstPos.y);
    out.srcX = static_cast<int>(x0 - srcPos.x);
    out.srcY = static_cast<int>(y0 - srcPos.y);
    out.width = static_cast<int>(x1 - x0);
    out.height = static_cast<int>(y1 - y0);
    return true;
}

} // namespace dibblend
