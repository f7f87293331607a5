// The quad is rasterised as the area; each covered pixel's centre goes through the quad-to-
// rectangle mapping to its source point.
#include "qel/vector/AreaRaster.h"
#include "qel/vector/Compose.h"
#include "qel/vector/QelVectorRender.h"
#include "qel/vector/Sampler.h"

#include <agg_trans_perspective.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace QelVecLib {

using namespace detail;

namespace {

// Twice the signed area of the triangle a, b, c.
double Cross(const double* a, const double* b, const double* c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

enum class QuadShape { Degenerate, Convex, Folded };

QuadShape ClassifyQuad(const double* q) {
    double extent = 0;
    for (int i = 0; i < 8; ++i) {
        if (!std::isfinite(q[i]) || std::fabs(q[i]) > 1e7)
            return QuadShape::Degenerate;
        extent = std::max(extent, std::fabs(q[i] - q[i % 2]));
    }
    // Relative to the quad's size, so that rounding in the callers' projections (an edge-on
    // card) still counts as degenerate.
    const double eps = 1e-9 * std::max(extent * extent, 1e-12);
    const double area = Cross(q, q + 2, q + 4) + Cross(q, q + 4, q + 6);
    if (std::fabs(area) <= eps)
        return QuadShape::Degenerate;
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const double c = Cross(q + 2 * i, q + 2 * ((i + 1) % 4), q + 2 * ((i + 2) % 4));
        if (std::fabs(c) <= eps)
            return QuadShape::Degenerate;
        (c > 0 ? positive : negative)++;
    }
    return positive == 4 || negative == 4 ? QuadShape::Convex : QuadShape::Folded;
}

} // namespace

void BulidPerspective(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, const double* quad) {
    DibView to, from;
    if (!quad || !ViewDib32(dst, to) || !ViewDib32(src, from))
        return;
    const QuadShape shape = ClassifyQuad(quad);
    if (shape == QuadShape::Degenerate)
        return;
    const double w = from.width, h = from.height;
    agg::trans_perspective toSource;
    if (!toSource.quad_to_rect(quad, 0, 0, w, h) || !toSource.is_valid())
        return;
    std::vector<Vertex> outline;
    for (int i = 0; i < 4; ++i)
        outline.push_back(
            {quad[2 * i], quad[2 * i + 1],
             i == 0 ? unsigned(agg::path_cmd_move_to) : unsigned(agg::path_cmd_line_to)});
    AreaRaster area;
    area.Add(outline, to.width, to.height);
    const ImageSampler sampler(from);
    // A convex quad holds exactly the image of the rectangle. A folded one (a corner projected
    // from behind the eye) holds other points too: those whose source point lies outside the
    // rectangle keep dst.
    const bool checkSource = shape == QuadShape::Folded;
    std::vector<uint32_t> buffer;
    PaintSpans(area, to, Op::Mix, buffer, [&](int y, int x, int len, uint32_t* out) {
        const BYTE* row = to.Row(y) + size_t(x) * 4;
        for (int i = 0; i < len; ++i) {
            double u = x + i + 0.5, v = y + 0.5;
            toSource.transform(&u, &v);
            if (checkSource && !(u >= 0 && u <= w && v >= 0 && v <= h))
                out[i] = Load32(row + 4 * i); // mixing a pixel with itself keeps it
            else
                out[i] = sampler.Clamped(u, v);
        }
    });
}

} // namespace QelVecLib
