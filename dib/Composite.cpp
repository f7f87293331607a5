#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "dib/DibOverlap.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

int ReducedAlpha(int a, int threshold) {
    return a > threshold ? a - threshold : 0;
}

// Upper pixel s with alpha a1 over lower pixel d, in place.
void CompositePixel(BYTE* d, const BYTE* s, int a1) {
    const int a0 = d[3];
    const int resultAlpha = 255 - (255 - a0) * (255 - a1) / 255;
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<BYTE>(CompositeChannel(a0, a1, d[i], s[i], resultAlpha));
    d[3] = static_cast<BYTE>(resultAlpha);
}

struct Bounds {
    int64_t left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
};

Bounds Placed(const BITMAPINFOHEADER* dib, POINT pos) {
    return {pos.x, pos.y, int64_t(pos.x) + dib->biWidth, int64_t(pos.y) + dib->biHeight};
}

// Smallest rectangle holding both; an empty one adds nothing.
Bounds Union(const Bounds& a, const Bounds& b) {
    if (a.Empty())
        return b.Empty() ? Bounds{a.left, a.top, a.left, a.top} : b;
    if (b.Empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

int CompositeChannel(int a0, int a1, int c0, int c1, int resultAlpha) {
    int v = (255 - a1) * a0 * c0 / 255 + a1 * c1;
    if (resultAlpha > 0)
        v /= resultAlpha;
    return std::clamp(v, 0, 255);
}

void CopyDibAlphaThreshold(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                           POINT srcPos, int threshold) {
    threshold = std::clamp(threshold, 0, 255);
    dibblend::ForEachOverlapRow(dst, dstPos, src, srcPos, [&](BYTE* d, const BYTE* s, int width) {
        std::memcpy(d, s, size_t(width) * 4);
        for (int i = 0; i < width; ++i)
            d[i * 4 + 3] = static_cast<BYTE>(ReducedAlpha(d[i * 4 + 3], threshold));
    });
}

void CompositeDib(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                  int threshold) {
    threshold = std::clamp(threshold, 0, 255);
    dibblend::ForEachOverlapRow(dst, dstPos, src, srcPos, [&](BYTE* d, const BYTE* s, int width) {
        for (int i = 0; i < width; ++i, d += 4, s += 4) {
            // An upper pixel left without alpha covers nothing: the lower one stays as it is,
            // its colour included.
            const int a1 = ReducedAlpha(s[3], threshold);
            if (a1 == 255 || (a1 > 0 && d[3] == 0)) {
                // What the over operator gives for an opaque upper pixel or an empty lower
                // one, without its arithmetic: the upper pixel, its alpha reduced.
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = static_cast<BYTE>(a1);
            } else if (a1 > 0 && d[3] == 255) {
                // Over an opaque pixel the result stays opaque and the over operator's divisions
                // are by 255.
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<BYTE>(((255 - a1) * d[c] + a1 * s[c]) / 255);
            } else if (a1 > 0) {
                CompositePixel(d, s, a1);
            }
        }
    });
}

bool CombineDibs(const BITMAPINFOHEADER* dib0, POINT pos0, int threshold0,
                 const BITMAPINFOHEADER* dib1, POINT pos1, int threshold1, BITMAPINFOHEADER*& out,
                 POINT& origin) {
    out = nullptr;
    if (!dibblend::IsDib32(dib0) || !dibblend::IsDib32(dib1))
        return false;
    const Bounds u = Union(Placed(dib0, pos0), Placed(dib1, pos1));
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    if (u.right - u.left > kMax || u.bottom - u.top > kMax)
        return false;
    BITMAPINFOHEADER* dib = CreateTransparentDib(static_cast<int>(u.right - u.left),
                                                 static_cast<int>(u.bottom - u.top));
    if (!dib)
        return false;
    const POINT at{static_cast<LONG>(u.left), static_cast<LONG>(u.top)};
    CopyDibAlphaThreshold(dib, at, dib0, pos0, threshold0);
    CompositeDib(dib, at, dib1, pos1, threshold1);
    out = dib;
    origin = at;
    return true;
}
