/*
 * Turns the outline of a revealed area into copied pixels: DoRender checks both images, has the
 * virtual CreateWipePath fill an empty path and hands it to BuildClipDIB, so a subclass need only
 * supply geometry. The clipping methods trim a polygon against one straight line, edge by edge,
 * and keep no state between calls. AddClippedCentredPolygon chains four such clips, one per image
 * side, and only then maps the points to image pixels.
 */
#include "effects/framework/ShapeWipeEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/framework/PolygonPath.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <new>
#include <type_traits>

namespace QelImgEffectLib {

// The public headers spell the outline type without the vector library.
static_assert(std::is_same_v<CWipePath, QelVecLib::CQelPathStorage>);

CShapeWipeEffect::CShapeWipeEffect() = default;
CShapeWipeEffect::CShapeWipeEffect(const CShapeWipeEffect&) = default;
CShapeWipeEffect& CShapeWipeEffect::operator=(const CShapeWipeEffect&) = default;
CShapeWipeEffect::~CShapeWipeEffect() = default;

void CShapeWipeEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s) ||
        !std::isfinite(progress))
        return;
    const tagSIZE size{s.width, s.height};
    // An outline too large for memory ends the step, as any failed allocation does; nothing
    // is reported across the library's boundary.
    try {
        QelVecLib::CQelPathStorage path;
        CreateWipePath(size, progress, path);
        // An outline without vertices, such as the base CreateWipePath leaves, keeps dst as it
        // was.
        if (path.total_vertices() > 0)
            QelVecLib::BuildClipDIB(dst, src, path);
    } catch (const std::bad_alloc&) {
    }
}

void CShapeWipeEffect::CreateWipePath(tagSIZE const&, double const&, QelVecLib::CQelPathStorage&) {}

// The start point is left to the previous edge, so only the crossing and the end point are ever
// written. For (0, 0) -> (10, 20) with X = 4 and keepGreater, the crossing is at y = 20 * 4 / 10 =
// 8: it writes (4, 8) and (10, 20) and returns 2.
int CShapeWipeEffect::IntersectHorzLine(double x1, double y1, double x2, double y2, double X,
                                        bool keepGreater, double outX[2], double outY[2]) {
    const bool in1 = keepGreater ? x1 > X : x1 < X;
    const bool in2 = keepGreater ? x2 > X : x2 < X;
    const bool out1 = keepGreater ? x1 < X : x1 > X;
    const bool out2 = keepGreater ? x2 < X : x2 > X;
    if (out1 && out2)
        return 0;
    // Equal x values must leave here, because the crossing below divides by x2 - x1.
    if ((in1 && in2) || x1 == x2) {
        outX[0] = x2;
        outY[0] = y2;
        return 1;
    }
    outX[0] = X;
    outY[0] = y1 + (y2 - y1) * (X - x1) / (x2 - x1);
    // An end point exactly on the line counts as neither in nor out; the crossing already equals
    // it, so it is not written again.
    if (!in2)
        return 1;
    outX[1] = x2;
    outY[1] = y2;
    return 2;
}

// Same order of cases as IntersectHorzLine, but the flag has the opposite sense: true keeps the
// smaller coordinate.
int CShapeWipeEffect::IntersectVertLine(double x1, double y1, double x2, double y2, double Y,
                                        bool keepLess, double outX[2], double outY[2]) {
    const bool in1 = keepLess ? y1 < Y : y1 > Y;
    const bool in2 = keepLess ? y2 < Y : y2 > Y;
    const bool out1 = keepLess ? y1 > Y : y1 < Y;
    const bool out2 = keepLess ? y2 > Y : y2 < Y;
    if (out1 && out2)
        return 0;
    if ((in1 && in2) || y1 == y2) {
        outX[0] = x2;
        outY[0] = y2;
        return 1;
    }
    outX[0] = x1 + (x2 - x1) * (Y - y1) / (y2 - y1);
    outY[0] = Y;
    if (!in2)
        return 1;
    outX[1] = x2;
    outY[1] = y2;
    return 2;
}

int CShapeWipeEffect::DoHClipPolygon(const double* xIn, const double* yIn, int n, double* xOut,
                                     double* yOut, double X, bool keepGreater) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last point to the first, closing the polygon. Each edge appends up
        // to two points, so writing can run ahead of reading and the output must not overlap the
        // input.
        const int j = (i + 1) % n;
        count += IntersectHorzLine(xIn[i], yIn[i], xIn[j], yIn[j], X, keepGreater, xOut + count,
                                   yOut + count);
    }
    return count;
}

int CShapeWipeEffect::DoVClipPolygon(const double* xIn, const double* yIn, int n, double* xOut,
                                     double* yOut, double Y, bool keepLess) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        count += IntersectVertLine(xIn[i], yIn[i], xIn[j], yIn[j], Y, keepLess, xOut + count,
                                   yOut + count);
    }
    return count;
}

void CShapeWipeEffect::IntersectPoint(double m1, double b1, double m2, double b2, double& x,
                                      double& y) {
    // The slopes must differ. y = x and y = -x + 10 give x = 10 / 2 = 5 and y = 5.
    x = (b2 - b1) / (m1 - m2);
    y = b1 + m1 * x;
}

namespace detail {

void AddPolygon(PathStorage& path, const double* xs, const double* ys, int n) {
    if (n < 1)
        return;
    path.move_to(xs[0], ys[0]);
    for (int i = 1; i < n; ++i)
        path.line_to(xs[i], ys[i]);
    path.line_to(xs[0], ys[0]);
    path.close_polygon();
}

void AddClippedCentredPolygon(CShapeWipeEffect& effect, PathStorage& path, std::vector<double> xs,
                              std::vector<double> ys, double hw, double hh) {
    std::vector<double> ox, oy;
    auto pass = [&](bool horizontal, double line, bool keep) {
        const int n = static_cast<int>(xs.size());
        ox.assign(2 * size_t(n) + 2, 0.0);
        oy.assign(2 * size_t(n) + 2, 0.0);
        const int count =
            horizontal
                ? effect.DoHClipPolygon(xs.data(), ys.data(), n, ox.data(), oy.data(), line, keep)
                : effect.DoVClipPolygon(xs.data(), ys.data(), n, ox.data(), oy.data(), line, keep);
        ox.resize(size_t(count));
        oy.resize(size_t(count));
        // The clipped points become the input of the next pass. A polygon wholly outside ends up
        // with no points, and AddPolygon then adds nothing.
        xs.swap(ox);
        ys.swap(oy);
    };
    pass(true, -hw, true);
    pass(false, hh, true);
    pass(true, hw, false);
    pass(false, -hh, false);
    // With hw = 100 and hh = 50, (-100, 50) becomes (0, 0) and (100, -50) becomes (200, 100).
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = hw + xs[i];
        ys[i] = hh - ys[i];
    }
    AddPolygon(path, xs.data(), ys.data(), static_cast<int>(xs.size()));
}

} // namespace detail
} // namespace QelImgEffectLib
