#include "effects/wipes/SweepWipeEffect.h"

#include "effects/framework/PolygonPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace QelImgEffectLib {

CSweepWipeEffect::CSweepWipeEffect(int angle) : m_angle(angle) {}
CSweepWipeEffect::CSweepWipeEffect(const CSweepWipeEffect&) = default;
CSweepWipeEffect& CSweepWipeEffect::operator=(const CSweepWipeEffect&) = default;
CSweepWipeEffect::~CSweepWipeEffect() = default;

void CSweepWipeEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                      QelVecLib::CQelPathStorage& path) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double hw = size.cx / 2.0, hh = size.cy / 2.0;
    if (std::fabs(progress - 1.0) < 5e-12) {
        // The full circle passes through the image corners, where an anti-aliased edge would
        // leave the corner pixels partly uncovered: the last step is the whole image.
        const double xs[4] = {0, 2 * hw, 2 * hw, 0}, ys[4] = {0, 0, 2 * hh, 2 * hh};
        detail::AddPolygon(path, xs, ys, 4);
        return;
    }
    const int64_t squares = int64_t(size.cx) * size.cx + int64_t(size.cy) * size.cy;
    const double r = std::sqrt(double(squares)) / 2;
    const double c = m_angle * std::numbers::pi / 180.0;
    const double pi = std::numbers::pi;
    // Between no sector and the full circle: the arc's vertex count and its normalisation of
    // the angles grow with the span.
    const double p = std::clamp(progress, 0.0, 1.0);
    QelVecLib::CQelArc arc(hw, hh, r, r, -pi * p - c, pi * p - c, true);
    path.move_to(hw, hh);
    path.join_path(arc);
    path.line_to(hw, hh);
    path.close_polygon();
}

} // namespace QelImgEffectLib
