#include "effects/wipes/DiamondWipeEffect.h"

#include "effects/framework/DibAccess.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <new>

namespace QelImgEffectLib {

CDiamondWipeEffect::CDiamondWipeEffect(int rings) : m_rings(rings) {}
CDiamondWipeEffect::CDiamondWipeEffect(const CDiamondWipeEffect&) = default;
CDiamondWipeEffect& CDiamondWipeEffect::operator=(const CDiamondWipeEffect&) = default;
CDiamondWipeEffect::~CDiamondWipeEffect() = default;

void CDiamondWipeEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                  double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s) ||
        !std::isfinite(progress))
        return;
    if (m_rings > 0 && std::fabs(progress - 1.0) < 5e-12) {
        // The outer diamond only touches the image corners, and neighbouring rings meet on
        // anti-aliased edges: the last step is the whole image, without seams.
        Copy32BitsBlock(dst, src, 0, 0, s.width, s.height);
        return;
    }
    try {
        for (int k = 0; k < m_rings; ++k)
            RenderPart(dst, src, progress, k);
    } catch (const std::bad_alloc&) {
        // Out of memory: the step ends with the rings drawn so far.
    }
}

void CDiamondWipeEffect::RenderPart(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress,
                                    int ring) {
    if (m_rings <= 0 || !src)
        return;
    const double W = src->biWidth, H = src->biHeight, hw = W / 2, hh = H / 2;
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
    path.line_to(hw, hh + oy);
    path.line_to(hw + ox, hh);
    path.line_to(hw, hh - oy);
    path.line_to(hw - ox, hh);
    path.line_to(hw, hh + oy);
    path.close_polygon();
    QelVecLib::BuildClipDIB(dst, src, path);
}

} // namespace QelImgEffectLib
