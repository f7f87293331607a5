/*
 * Reveals the image through one eight-point polygon that alternates between fixed edge middles and
 * inner corners moving along the image diagonals.
 */
#include "effects/wipes/IrisWipeEffect.h"

#include "effects/framework/PolygonPath.h"

namespace QelImgEffectLib {

CIrisWipeEffect::CIrisWipeEffect() = default;
CIrisWipeEffect::CIrisWipeEffect(const CIrisWipeEffect&) = default;
CIrisWipeEffect& CIrisWipeEffect::operator=(const CIrisWipeEffect&) = default;
CIrisWipeEffect::~CIrisWipeEffect() = default;

void CIrisWipeEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                     QelVecLib::CQelPathStorage& path) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double W = size.cx, H = size.cy, hw = W / 2, hh = H / 2;
    // For 400 by 300 at progress 0.5 the inner corners, such as (100, 75), lie on the lines
    // between the edge middles and the shape is a diamond. At 0 they meet in the centre without
    // area, at 1 the shape is the whole image.
    const double dx = hw * progress, dy = H * dx / W;
    const double xs[8] = {hw - dx, 0, hw - dx, hw, hw + dx, W, hw + dx, hw};
    const double ys[8] = {hh - dy, hh, hh + dy, H, hh + dy, hh, hh - dy, 0};
    detail::AddPolygon(path, xs, ys, 8);
}

} // namespace QelImgEffectLib
