// Private: painting generated colour spans into a 32-bit image through an area's coverage.
#pragma once

#include "qel/vector/AreaRaster.h"
#include "qel/vector/DibView.h"
#include "qel/vector/PixelOps.h"

#include <vector>

namespace QelVecLib::detail {

enum class Op {
    First, // first paint into a fresh transparent image
    Over,  // composite over the destination
    Mix,   // replace in proportion to coverage
};

template <Op op> inline uint32_t Apply(uint32_t d, uint32_t s, unsigned cover) {
    if constexpr (op == Op::First)
        return FirstPaint(s, cover);
    else if constexpr (op == Op::Over)
        return Over(d, s, cover);
    else
        return Mix(d, s, cover);
}

// gen(y, x, len, out) writes the colours of pixels x .. x + len - 1 of row y, which are then
// applied with each pixel's coverage.
template <Op op, class Gen>
void PaintSpansAs(AreaRaster& area, const DibView& dst, std::vector<uint32_t>& buffer, Gen& gen) {
    area.Sweep(dst.width, dst.height,
               [&](int y, int x, int len, const agg::int8u* covers, unsigned cover) {
                   if (buffer.size() < size_t(len))
                       buffer.resize(len);
                   uint32_t* colors = buffer.data();
                   gen(y, x, len, colors);
                   BYTE* p = dst.Row(y) + size_t(x) * 4;
                   for (int i = 0; i < len; ++i, p += 4) {
                       const unsigned c = covers ? covers[i] : cover;
                       Store32(p, Apply<op>(Load32(p), colors[i], c));
                   }
               });
}

template <class Gen>
void PaintSpans(AreaRaster& area, const DibView& dst, Op op, std::vector<uint32_t>& buffer,
                Gen&& gen) {
    switch (op) {
    case Op::First:
        PaintSpansAs<Op::First>(area, dst, buffer, gen);
        break;
    case Op::Over:
        PaintSpansAs<Op::Over>(area, dst, buffer, gen);
        break;
    case Op::Mix:
        PaintSpansAs<Op::Mix>(area, dst, buffer, gen);
        break;
    }
}

} // namespace QelVecLib::detail
