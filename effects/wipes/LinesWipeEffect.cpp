/*
 * Reveals the image through parallel strips that widen together along a chosen direction.
 * CreateWipePath takes a start corner and a step from CalcuInitialParams, then has
 * CalcuPolygonCoords build a quadrilateral for every strip from its base point and its advanced
 * point. These steps use coordinates with the origin in the image centre and y upwards; the last
 * helper receives the half sizes along with the points. At progress 1 the advanced point of a
 * strip is the base of the next, so the strips meet without gaps.
 */
#include "effects/wipes/LinesWipeEffect.h"

#include "effects/framework/PolygonPath.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace QelImgEffectLib {

CLinesWipeEffect::CLinesWipeEffect(int angle, int strips) : m_angle(angle), m_strips(strips) {}
CLinesWipeEffect::CLinesWipeEffect(const CLinesWipeEffect&) = default;
CLinesWipeEffect& CLinesWipeEffect::operator=(const CLinesWipeEffect&) = default;
CLinesWipeEffect::~CLinesWipeEffect() = default;

// The start is the image corner in the quadrant of the angle, and n steps lead to the opposite
// corner. For 30 degrees, 400 by 300 and 4 strips it is (200, 150) with a step of (-100, -75). The
// division relies on the caller having refused strip counts below 1.
void CLinesWipeEffect::CalcuInitialParams(tagSIZE const& size, double& startX, double& startY,
                                          double& stepX, double& stepY) {
    const double W = size.cx, H = size.cy, hw = W / 2, hh = H / 2;
    const double n = m_strips;
    const int A = m_angle;
    if (A >= 0 && A < 90) {
        startX = hw, startY = hh, stepX = -W / n, stepY = -H / n;
    } else if (A >= 90 && A < 180) {
        startX = -hw, startY = hh, stepX = W / n, stepY = -H / n;
    } else if (A >= 180 && A < 270) {
        startX = -hw, startY = -hh, stepX = W / n, stepY = H / n;
    } else {
        startX = hw, startY = -hh, stepX = -W / n, stepY = H / n;
    }
}

void CLinesWipeEffect::CalcuPolygonCoords(tagSIZE const& size, double bx, double by, double nextX,
                                          double nextY, double* xs, double* ys) {
    const double hw = size.cx / 2.0, hh = size.cy / 2.0;
    const int A = m_angle;
    // Along the axes the general formulas fail, since one of the two slopes has no finite value,
    // so these strips are plain rectangles across the full height or width.
    if (A == 0 || A == 180) {
        const double px[4] = {bx, bx, nextX, nextX}, py[4] = {hh, -hh, -hh, hh};
        std::copy(px, px + 4, xs);
        std::copy(py, py + 4, ys);
        return;
    }
    if (A == 90 || A == 270) {
        const double px[4] = {-hw, hw, hw, -hw}, py[4] = {by, by, nextY, nextY};
        std::copy(px, px + 4, xs);
        std::copy(py, py + 4, ys);
        return;
    }
    // Strips run along slope t; their borders P and P' are perpendicular (slope q) through B
    // and B'; U and V are the lines of slope t through two opposite image corners.
    const double t = std::tan(A * std::numbers::pi / 180.0);
    const double q = -1.0 / t;
    double u, v;
    // The corners are chosen so that the image lies between both lines: with a rising slope, U
    // passes through the top-left and V through the bottom-right corner; with a falling slope, U
    // takes the top-right and V the bottom-left.
    if ((A >= 0 && A < 90) || (A > 179 && A < 270)) {
        u = hw * t + hh;
        v = -hw * t - hh;
    } else {
        u = hh - hw * t;
        v = hw * t - hh;
    }
    // Intercepts of the two borders, from y = q * x + p. The four intersections follow in order
    // round the strip, so its sides do not cross.
    const double p1 = by - q * bx, p2 = nextY - q * nextX;
    IntersectPoint(t, u, q, p1, xs[0], ys[0]);
    IntersectPoint(t, u, q, p2, xs[1], ys[1]);
    IntersectPoint(t, v, q, p2, xs[2], ys[2]);
    IntersectPoint(t, v, q, p1, xs[3], ys[3]);
}

void CLinesWipeEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                      QelVecLib::CQelPathStorage& path) {
    if (m_strips < 1 || size.cx <= 0 || size.cy <= 0)
        return;
    double sx, sy, dx, dy;
    CalcuInitialParams(size, sx, sy, dx, dy);
    for (int k = 0; k < m_strips; ++k) {
        // Continuing the 30 degree example, strip 1 has its base at (100, 75) and at progress 0.5
        // advances to (50, 37.5).
        const double bx = sx + k * dx, by = sy + k * dy;
        // Created anew for every strip because both vectors are moved into the helper below.
        std::vector<double> xs(4), ys(4);
        CalcuPolygonCoords(size, bx, by, bx + progress * dx, by + progress * dy, xs.data(),
                           ys.data());
        detail::AddClippedCentredPolygon(*this, path, std::move(xs), std::move(ys), size.cx / 2.0,
                                         size.cy / 2.0);
    }
}

} // namespace QelImgEffectLib
