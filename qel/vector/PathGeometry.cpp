/*
 * Turns fills and strokes into flat, mapped vertex lists. Both collectors first test the matrix
 * and the source coordinates, then set up AGG converters that generate vertices on demand, and a
 * shared loop pulls these through the matrix into the output. The mapped positions are tested
 * again there, since a large matrix can push an acceptable source point out of range.
 */
#include "qel/vector/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace QelVecLib::detail {
namespace {

// Coordinates, widths and vertex counts beyond these are refused: nothing on a banner comes near
// them, and refusing them keeps curve flattening, stroking and clipping bounded in time and
// memory whatever a file holds.
constexpr double kMaxSourceCoord = 1e6;
constexpr double kMaxMappedCoord = 1e7;
constexpr double kMaxWidth = 1e6;
constexpr size_t kMaxVertices = size_t(1) << 22;

bool FiniteWithin(double v, double limit) {
    return std::isfinite(v) && std::fabs(v) <= limit;
}

bool SourceOk(CQelPathStorage& path) {
    for (unsigned i = 0, n = path.total_vertices(); i < n; ++i) {
        double x, y;
        // Curve control points count as vertices here, so they are tested too; commands that only
        // end or close a polygon carry no position.
        if (agg::is_vertex(path.vertex(i, &x, &y)) &&
            (!FiniteWithin(x, kMaxSourceCoord) || !FiniteWithin(y, kMaxSourceCoord)))
            return false;
    }
    return true;
}

// Curves are flattened finely enough for the mapped size, within sane bounds.
double ApproximationScale(const agg::trans_affine& m) {
    return std::clamp(m.scale(), 0.01, 100.0);
}

template <class VertexSource>
bool Collect(VertexSource& vs, const agg::trans_affine& m, std::vector<Vertex>& out) {
    const size_t start = out.size();
    vs.rewind(0);
    double x, y;
    unsigned cmd;
    while (!agg::is_stop(cmd = vs.vertex(&x, &y))) {
        if (agg::is_vertex(cmd)) {
            m.transform(&x, &y);
            if (!FiniteWithin(x, kMaxMappedCoord) || !FiniteWithin(y, kMaxMappedCoord) ||
                out.size() - start >= kMaxVertices) {
                // Drops just what this call added; outlines collected earlier in the same vector
                // survive.
                out.resize(start);
                return false;
            }
        }
        // Closing commands are kept with x and y unmapped, as AreaRaster::Add reads only their
        // cmd.
        out.push_back({x, y, cmd});
    }
    return true;
}

} // namespace

bool MatrixFinite(const agg::trans_affine& m) {
    double c[6];
    m.store_to(c);
    return std::all_of(c, c + 6, [](double v) { return std::isfinite(v); });
}

bool CollectFill(CQelPathStorage& path, const agg::trans_affine& matrix, std::vector<Vertex>& out) {
    if (!MatrixFinite(matrix) || !SourceOk(path))
        return false;
    agg::conv_curve<CQelPathStorage> curve(path);
    curve.approximation_scale(ApproximationScale(matrix));
    return Collect(curve, matrix, out);
}

bool CollectStroke(CQelPathStorage& path, const agg::trans_affine& matrix, double width,
                   std::vector<Vertex>& out) {
    // The negated test also refuses a NaN width.
    if (!(width > 0) || width > kMaxWidth || !MatrixFinite(matrix) || !SourceOk(path))
        return false;
    const double scale = ApproximationScale(matrix);
    agg::conv_curve<CQelPathStorage> curve(path);
    curve.approximation_scale(scale);
    agg::conv_stroke<agg::conv_curve<CQelPathStorage>> stroke(curve);
    stroke.width(width);
    stroke.line_join(agg::round_join);
    stroke.line_cap(agg::round_cap);
    // Round joins and caps are arcs of their own, so the stroker needs the scale as well as the
    // curve converter.
    stroke.approximation_scale(scale);
    return Collect(stroke, matrix, out);
}

} // namespace QelVecLib::detail
