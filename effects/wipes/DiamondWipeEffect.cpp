/*
 * Copies diamond-shaped bands of the source into the destination, with DoRender passing the object
 * to the shared ring helper and RenderPart drawing one band as a single closed path.
 */
#include "effects/wipes/DiamondWipeEffect.h"

#include "effects/framework/RingWipe.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>

namespace QelImgEffectLib {

CDiamondWipeEffect::CDiamondWipeEffect(int rings) : m_rings(rings) {}
CDiamondWipeEffect::CDiamondWipeEffect(const CDiamondWipeEffect&) = default;
CDiamondWipeEffect& CDiamondWipeEffect::operator=(const CDiamondWipeEffect&) = default;
CDiamondWipeEffect::~CDiamondWipeEffect() = default;

void CDiamondWipeEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                  double const& progress) {
    detail::RenderRingStep(*this, dst, src, progress);
}

void CDiamondWipeEffect::RenderPart(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress,
                                    int ring) {
    if (m_rings <= 0 || !src)
        return;
    const double W = src->biWidth, H = src->biHeight, hw = W / 2, hh = H / 2;
    // The steps use the full width and height, not half, because a diamond reaches the image
    // corners only when its half axes equal W and H. For 400 by 300 and 5 rings they are 80 and
    // 60, so ring 2 at progress 0.5 lies between half axes 160, 120 and 200, 150.
    const double dx = W / m_rings, dy = H / m_rings;
    const double ix = ring * dx, iy = ring * dy;
    const double ox = (ring + progress) * dx, oy = (ring + progress) * dy;
    // The inner diamond one way round, the outer one the other: non-zero winding leaves the
    // band between them.
    QelVecLib::CQelPathStorage path;
    path.move_to(hw, hh + iy);
    path.line_to(hw - ix, hh);
    path.line_to(hw, hh - iy);
    path.line_to(hw + ix, hh);
    path.line_to(hw, hh + iy);
    // Bridge from the inner to the outer diamond; close_polygon goes back along the same line, so
    // it encloses no area. At progress 0 both diamonds coincide and cancel.
    path.line_to(hw, hh + oy);
    path.line_to(hw + ox, hh);
    path.line_to(hw, hh - oy);
    path.line_to(hw - ox, hh);
    path.line_to(hw, hh + oy);
    path.close_polygon();
    QelVecLib::BuildClipDIB(dst, src, path);
}

} // namespace QelImgEffectLib
