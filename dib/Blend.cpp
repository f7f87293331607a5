#include "dib/BlendKernels.h"
#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "dib/DibOverlap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

using dibblend::ClipSpan;
using dibblend::IsDib32;
using dibblend::RowKernel;

namespace {

constexpr int64_t kUnitScale = 32768;

// One axis of a zoomed or scaled blend: the destination span [lo, hi) in the shared space and,
// for each of its coordinates, the source coordinate sampled.
struct Axis {
    Axis(int64_t first, int64_t end) : lo(first), hi(end) {}
    int64_t lo, hi;
    std::vector<int> source;
};

// Fills axis.source from sample(v) for every v of the span, clamped into the source so that no
// rounding can reach outside it.
template <class Sample> void MapAxis(Axis& axis, int srcSize, Sample sample) {
    axis.source.resize(static_cast<size_t>(axis.hi - axis.lo));
    for (int64_t v = axis.lo; v < axis.hi; ++v)
        axis.source[static_cast<size_t>(v - axis.lo)] =
            static_cast<int>(std::clamp<int64_t>(sample(v), 0, srcSize - 1));
}

// Source pixels gathered into one contiguous line per distinct source row, then blended with the
// same row kernel as the actual-size blend.
void BlendMapped(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, const Axis& cols,
                 const Axis& rows, RowKernel kernel, int threshold) {
    const int count = static_cast<int>(cols.source.size());
    std::vector<BYTE> line(static_cast<size_t>(count) * 4);
    const int64_t dstX = cols.lo - dstPos.x;
    int gathered = -1;
    for (size_t j = 0; j < rows.source.size(); ++j) {
        const int sy = rows.source[j];
        if (sy != gathered) {
            const BYTE* s = GetDibRow(src, sy);
            for (int i = 0; i < count; ++i)
                std::memcpy(&line[size_t(i) * 4], s + size_t(cols.source[size_t(i)]) * 4, 4);
            gathered = sy;
        }
        BYTE* d = GetDibRow(dst, static_cast<int>(rows.lo + int64_t(j) - dstPos.y));
        kernel(d + dstX * 4, line.data(), count, threshold);
    }
}

void BlendActualSize(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                     int threshold, RowKernel kernel) {
    dibblend::ForEachOverlapRow(dst, dstPos, src, srcPos, [&](BYTE* d, const BYTE* s, int width) {
        kernel(d, s, width, threshold);
    });
}

// Source rectangle (sx n, sy n) to ((sx + w) n, (sy + h) n); destination x samples
// (x - sx n) / n.
void BlendZoomIn(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                 int n, int threshold, RowKernel kernel) {
    if (n < 1 || !IsDib32(dst) || !IsDib32(src))
        return;
    Axis cols{int64_t(srcPos.x) * n, (int64_t(srcPos.x) + src->biWidth) * n};
    Axis rows{int64_t(srcPos.y) * n, (int64_t(srcPos.y) + src->biHeight) * n};
    if (!ClipSpan(cols.lo, cols.hi, dstPos.x, int64_t(dstPos.x) + dst->biWidth) ||
        !ClipSpan(rows.lo, rows.hi, dstPos.y, int64_t(dstPos.y) + dst->biHeight))
        return;
    MapAxis(cols, src->biWidth, [&](int64_t x) { return (x - int64_t(srcPos.x) * n) / n; });
    MapAxis(rows, src->biHeight, [&](int64_t y) { return (y - int64_t(srcPos.y) * n) / n; });
    BlendMapped(dst, dstPos, src, cols, rows, kernel, threshold);
}

// Source rectangle (sx / n, sy / n) to ((sx + w) / n, (sy + h) / n), truncating toward zero;
// destination x samples (x - left) n.
void BlendZoomOut(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                  int n, int threshold, RowKernel kernel) {
    if (n < 1 || !IsDib32(dst) || !IsDib32(src))
        return;
    const int64_t left = int64_t(srcPos.x) / n, top = int64_t(srcPos.y) / n;
    Axis cols{left, (int64_t(srcPos.x) + src->biWidth) / n};
    Axis rows{top, (int64_t(srcPos.y) + src->biHeight) / n};
    if (!ClipSpan(cols.lo, cols.hi, dstPos.x, int64_t(dstPos.x) + dst->biWidth) ||
        !ClipSpan(rows.lo, rows.hi, dstPos.y, int64_t(dstPos.y) + dst->biHeight))
        return;
    MapAxis(cols, src->biWidth, [&](int64_t x) { return (x - left) * n; });
    MapAxis(rows, src->biHeight, [&](int64_t y) { return (y - top) * n; });
    BlendMapped(dst, dstPos, src, cols, rows, kernel, threshold);
}

// Edge coordinate e scaled by s / 32768, truncated, plus one when the remainder is at least half.
int64_t ScaleEdge(int64_t e, int64_t s) {
    const int64_t p = e * s;
    return p / kUnitScale + (p % kUnitScale >= kUnitScale / 2 ? 1 : 0);
}

// Source coordinates of the destination span under scale s: u = floor(v 32768 / s) stepped
// incrementally, plus one when the remainder exceeds s / roundDivisor (0: never rounded).
void MapScaled(Axis& axis, int64_t s, int roundDivisor, int64_t srcPos, int srcSize) {
    int64_t u = axis.lo * kUnitScale / s, r = axis.lo * kUnitScale % s;
    const int64_t q = kUnitScale / s, m = kUnitScale % s;
    const int64_t limit = roundDivisor ? s / roundDivisor : std::numeric_limits<int64_t>::max();
    axis.source.resize(static_cast<size_t>(axis.hi - axis.lo));
    for (size_t i = 0; i < axis.source.size(); ++i) {
        const int64_t c = u + (r > limit ? 1 : 0) - srcPos;
        axis.source[i] = static_cast<int>(std::clamp<int64_t>(c, 0, srcSize - 1));
        u += q;
        r += m;
        if (r >= s) {
            r -= s;
            ++u;
        }
    }
}

void BlendScaled(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, POINT srcPos, int scale,
                 int threshold, bool mmx) {
    if (scale < 1 || !IsDib32(dst) || !IsDib32(src))
        return;
    Axis cols{ScaleEdge(srcPos.x, scale), ScaleEdge(int64_t(srcPos.x) + src->biWidth, scale)};
    Axis rows{ScaleEdge(srcPos.y, scale), ScaleEdge(int64_t(srcPos.y) + src->biHeight, scale)};
    if (!ClipSpan(cols.lo, cols.hi, 0, dst->biWidth) ||
        !ClipSpan(rows.lo, rows.hi, 0, dst->biHeight))
        return;
    // The two variants round the sampled position differently: "Mmx" at half a source pixel in
    // both directions, plain at a quarter for rows and not at all for columns.
    MapScaled(cols, scale, mmx ? 2 : 0, srcPos.x, src->biWidth);
    MapScaled(rows, scale, mmx ? 2 : 4, srcPos.y, src->biHeight);
    BlendMapped(dst, POINT{0, 0}, src, cols, rows,
                mmx ? dibblend::BlendRowMmx : dibblend::BlendRowPlain, threshold);
}

} // namespace

void BlendDib(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
              int threshold) {
    BlendActualSize(dst, dstPos, src, srcPos, threshold, dibblend::BlendRowPlain);
}

void BlendDibMmx(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                 int threshold) {
    BlendActualSize(dst, dstPos, src, srcPos, threshold, dibblend::BlendRowMmx);
}

void BlendDibZoomIn(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                    int factor, int threshold) {
    BlendZoomIn(dst, dstPos, src, srcPos, factor, threshold, dibblend::BlendRowPlain);
}

void BlendDibZoomInMmx(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                       POINT srcPos, int factor, int threshold) {
    BlendZoomIn(dst, dstPos, src, srcPos, factor, threshold, dibblend::BlendRowMmx);
}

void BlendDibZoomOut(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                     int factor, int threshold) {
    BlendZoomOut(dst, dstPos, src, srcPos, factor, threshold, dibblend::BlendRowPlain);
}

void BlendDibZoomOutMmx(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                        POINT srcPos, int factor, int threshold) {
    BlendZoomOut(dst, dstPos, src, srcPos, factor, threshold, dibblend::BlendRowMmx);
}

void BlendDibScaled(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, POINT srcPos, int scale,
                    int threshold) {
    BlendScaled(dst, src, srcPos, scale, threshold, false);
}

void BlendDibScaledMmx(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, POINT srcPos, int scale,
                       int threshold) {
    BlendScaled(dst, src, srcPos, scale, threshold, true);
}
