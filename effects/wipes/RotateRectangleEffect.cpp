/*
 * Reveals the image through a rectangle that grows from the centre while it makes one full turn,
 * both driven by the same progress.
 */
#include "effects/wipes/RotateRectangleEffect.h"

#include "effects/framework/PolygonPath.h"

#include <numbers>

namespace QelImgEffectLib {

CRotateRectangleEffect::CRotateRectangleEffect(bool reverseTurn) : m_reverseTurn(reverseTurn) {}
CRotateRectangleEffect::CRotateRectangleEffect(const CRotateRectangleEffect&) = default;
CRotateRectangleEffect& CRotateRectangleEffect::operator=(const CRotateRectangleEffect&) = default;
CRotateRectangleEffect::~CRotateRectangleEffect() = default;

void CRotateRectangleEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                            QelVecLib::CQelPathStorage& path) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double W = size.cx, H = size.cy, hw = W / 2, hh = H / 2;
    // The reverse turn runs the angle from a full turn down to 0. Either way the rectangle is
    // upright again at progress 1 and covers the image.
    const double angle = 2 * std::numbers::pi * (m_reverseTurn ? 1 - progress : progress);
    // The centre is moved to the origin, turned about it and moved back; without the two
    // translations the rectangle would swing round the image's origin.
    QelVecLib::CQelTransMatrix m = QelVecLib::CQelTransMatrixTranslation(-hw, -hh);
    m.Multiply(QelVecLib::CQelTransMatrixRotation(angle));
    m.Multiply(QelVecLib::CQelTransMatrixTranslation(hw, hh));
    // Half sizes: 400 by 300 at progress 0.25 gives 50 and 37.5, and the quarter turn swaps them,
    // so the shape spans x 162.5 to 237.5 and y 100 to 200.
    const double bx = W * progress / 2, by = H * progress / 2;
    double xs[4] = {hw - bx, hw + bx, hw + bx, hw - bx};
    double ys[4] = {hh - by, hh - by, hh + by, hh + by};
    for (int i = 0; i < 4; ++i)
        m.transform(&xs[i], &ys[i]);
    detail::AddPolygon(path, xs, ys, 4);
}

} // namespace QelImgEffectLib
