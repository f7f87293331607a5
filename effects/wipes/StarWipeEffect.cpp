#include "effects/wipes/StarWipeEffect.h"

#include "effects/framework/PolygonPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace QelImgEffectLib {

namespace {
// Width of the star between its inner points at 54 and 126 degrees, and its height from the
// outer points at 18 and 162 degrees down to the inner point at 270 degrees (unit star).
constexpr double kUnitWidth = 0.4490279765795853;
constexpr double kUnitHeight = 0.6909830056250525;
} // namespace

CStarWipeEffect::CStarWipeEffect() = default;
CStarWipeEffect::CStarWipeEffect(const CStarWipeEffect&) = default;
CStarWipeEffect& CStarWipeEffect::operator=(const CStarWipeEffect&) = default;
CStarWipeEffect::~CStarWipeEffect() = default;

void CStarWipeEffect::MakeLine(double x1, double y1, double x2, double y2, double& m, double& b) {
    m = (y2 - y1) / (x2 - x1);
    b = y1 - x1 * m;
}

void CStarWipeEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                     QelVecLib::CQelPathStorage& path) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // Outer points at 90 + 72 k degrees on the unit circle.
    double ox[5], oy[5];
    for (int k = 0; k < 5; ++k) {
        const double angle = (90.0 + 72.0 * k) * std::numbers::pi / 180.0;
        ox[k] = std::cos(angle);
        oy[k] = std::sin(angle);
    }
    // The inner point after outer point k is where the lines k -> k+2 and k+1 -> k-1 cross.
    std::vector<double> xs(10), ys(10);
    for (int k = 0; k < 5; ++k) {
        double m1, b1, m2, b2;
        MakeLine(ox[k], oy[k], ox[(k + 2) % 5], oy[(k + 2) % 5], m1, b1);
        MakeLine(ox[(k + 1) % 5], oy[(k + 1) % 5], ox[(k + 4) % 5], oy[(k + 4) % 5], m2, b2);
        xs[2 * k] = ox[k];
        ys[2 * k] = oy[k];
        IntersectPoint(m1, b1, m2, b2, xs[2 * k + 1], ys[2 * k + 1]);
    }
    const double W = size.cx, H = size.cy;
    const double s = std::max(W * progress / kUnitWidth, H * progress / kUnitHeight);
    for (int i = 0; i < 10; ++i) {
        xs[i] *= s;
        ys[i] *= s;
    }
    detail::AddClippedCentredPolygon(*this, path, std::move(xs), std::move(ys), W / 2, H / 2);
}

} // namespace QelImgEffectLib
