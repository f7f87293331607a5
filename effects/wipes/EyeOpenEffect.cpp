/*
 * Reveals the image through one centred rectangle whose centre and half sizes are rounded to whole
 * numbers, so its sides fall on pixel borders.
 */
#include "effects/wipes/EyeOpenEffect.h"

#include "effects/framework/PolygonPath.h"

#include <cmath>

namespace QelImgEffectLib {

CEyeOpenEffect::CEyeOpenEffect() : m_reserved(0) {}
CEyeOpenEffect::CEyeOpenEffect(const CEyeOpenEffect&) = default;
CEyeOpenEffect& CEyeOpenEffect::operator=(const CEyeOpenEffect&) = default;
CEyeOpenEffect::~CEyeOpenEffect() = default;

void CEyeOpenEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                    QelVecLib::CQelPathStorage& path) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double W = size.cx, H = size.cy;
    const double a = std::floor((W + 1) / 2), b = std::floor((H + 1) / 2);
    // Half sizes, rounded like the centre. Width 100 at progress 0.5 gives 25 round 50, columns 25
    // to 75. Width 5 at progress 1 gives 3 round 3, so 0 to 6 still covers the odd width; progress
    // 0 gives an empty rectangle.
    const double c = std::floor((W * progress + 1) / 2), d = std::floor((H * progress + 1) / 2);
    const double xs[4] = {a - c, a + c, a + c, a - c};
    const double ys[4] = {b - d, b - d, b + d, b + d};
    detail::AddPolygon(path, xs, ys, 4);
}

} // namespace QelImgEffectLib
