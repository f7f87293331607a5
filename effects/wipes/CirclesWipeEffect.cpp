/*
 * Copies ring-shaped parts of the source into the destination. DoRender passes the object to a
 * ring helper that the diamond wipe uses too, while RenderPart draws one ring from two radii. It
 * calls GeneratePath twice on the same path, forwards for the outer circle and backwards for the
 * inner one, so the opposite windings cancel inside the inner circle and the band between them
 * remains.
 */
#include "effects/wipes/CirclesWipeEffect.h"

#include "effects/framework/RingWipe.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace QelImgEffectLib {

CCirclesWipeEffect::CCirclesWipeEffect(int rings) : m_rings(rings) {}
CCirclesWipeEffect::CCirclesWipeEffect(const CCirclesWipeEffect&) = default;
CCirclesWipeEffect& CCirclesWipeEffect::operator=(const CCirclesWipeEffect&) = default;
CCirclesWipeEffect::~CCirclesWipeEffect() = default;

void CCirclesWipeEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                  double const& progress) {
    detail::RenderRingStep(*this, dst, src, progress);
}

void CCirclesWipeEffect::GeneratePath(tagSIZE const& size, CWipePath& path, double radius,
                                      bool reverse) {
    const double hw = size.cx / 2.0, hh = size.cy / 2.0;
    QelVecLib::CQelArc arc(hw, hh, radius, radius, 0, 2 * std::numbers::pi, true);
    if (!reverse) {
        path.join_path(arc);
        return;
    }
    // The vertices of the forward circle backwards: a circle and its reverse of the same radius
    // then cancel exactly, where two separately flattened arcs would leave slivers.
    std::vector<double> xs, ys;
    double x, y;
    unsigned cmd;
    arc.rewind(0);
    // Commands that carry no point are skipped, so xs and ys hold matching coordinates in drawing
    // order.
    while (!agg::is_stop(cmd = arc.vertex(&x, &y)))
        if (agg::is_vertex(cmd))
            xs.push_back(x), ys.push_back(y);
    QelVecLib::CQelPathStorage backwards;
    // Counting down with the test before the decrement suits the unsigned index and copes with an
    // empty list. The last arc point comes first and so needs the move_to.
    for (size_t i = xs.size(); i-- > 0;) {
        if (i + 1 == xs.size())
            backwards.move_to(xs[i], ys[i]);
        else
            backwards.line_to(xs[i], ys[i]);
    }
    path.join_path(backwards);
}

void CCirclesWipeEffect::RenderPart(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress,
                                    int ring) {
    if (m_rings <= 0 || !src)
        return;
    const tagSIZE size{src->biWidth, src->biHeight};
    const double hw = size.cx / 2.0, hh = size.cy / 2.0;
    // Ring width, such that the outermost circle passes through the image corners: 400 by 300 has
    // a half diagonal of 250, so 5 rings are 50 wide. Ring 2 at progress 0.5 then lies between
    // radius 100 and 125.
    const double e = std::sqrt(hh * hh + hw * hw) / m_rings;
    const double outer = e * ring + e * progress;
    const double inner = outer - e * progress;
    QelVecLib::CQelPathStorage path;
    // The outer radius is zero for ring 0 at progress 0, where there is no circle to add.
    if (std::fabs(outer) > 5e-12)
        GeneratePath(size, path, outer, false);
    GeneratePath(size, path, inner, true);
    path.close_polygon();
    QelVecLib::BuildClipDIB(dst, src, path);
}

} // namespace QelImgEffectLib
