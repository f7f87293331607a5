/*
 * Reveals the image through sectors that widen from their middle angles. CreateWipePath gives
 * every sector a start and an end angle, CalcuPolygonCoords turns the pair into a polygon, and
 * CalcuHitPoints finds where both rays leave the image. Between these two points the polygon
 * follows the border counter-clockwise, with GetNextEdge and IsCountClockWise steering the walk.
 * Edge numbers are shared by these methods and index the corner tables, so they must change
 * together.
 */
#include "effects/wipes/ArcsWipeEffect.h"

#include "effects/framework/PolygonPath.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

namespace {
double TanDeg(double degrees) {
    return std::tan(degrees * std::numbers::pi / 180.0);
}
} // namespace

CArcsWipeEffect::CArcsWipeEffect(int sectors) : m_startAngle(0), m_sectors(sectors) {}
CArcsWipeEffect::CArcsWipeEffect(const CArcsWipeEffect&) = default;
CArcsWipeEffect& CArcsWipeEffect::operator=(const CArcsWipeEffect&) = default;
CArcsWipeEffect::~CArcsWipeEffect() = default;

int CArcsWipeEffect::GetNextEdge(int edge) {
    // Adding 3 modulo 4 steps back by one without a negative remainder at edge 0.
    return (edge + 3) % 4;
}

// The walk goes left along the top, down the left side, right along the bottom and up the right
// side. Equal points count as ahead, so a sector of no width ends at once instead of going round
// the image.
bool CArcsWipeEffect::IsCountClockWise(int edge, double x1, double y1, double x2, double y2) {
    switch (edge) {
    case 0:
        return x2 <= x1;
    case 1:
        return y2 <= y1;
    case 2:
        return x2 >= x1;
    case 3:
        return y2 >= y1;
    default:
        return false;
    }
}

int CArcsWipeEffect::CalcuHitPoints(double angle, tagSIZE const& size, double& x, double& y) {
    const double W = size.cx, H = size.cy, hw = W / 2, hh = H / 2;
    // fmod instead of repeated steps of 360, so extreme start angles cost nothing.
    angle = std::fmod(angle, 360.0);
    // fmod keeps the sign of its input, so -30 arrives here as -30 and becomes 330.
    if (angle < 0)
        angle += 360.0;
    // T is the angle of the top-right corner, about 36.87 degrees for 400 by 300; the other
    // corners lie at 180 - T, 180 + T and 360 - T. Each case measures from the nearest axis, which
    // keeps the tangent finite.
    const double T = std::atan(H / W) * 180.0 / std::numbers::pi;
    if (angle < T) {
        x = W, y = hh - hw * TanDeg(angle);
        return 1;
    }
    if (angle < 180 - T) {
        x = angle <= 90 ? hw + hh * TanDeg(90 - angle) : hw - hh * TanDeg(angle - 90);
        y = 0;
        return 0;
    }
    if (angle < 180 + T) {
        x = 0;
        y = angle <= 180 ? hh - hw * TanDeg(180 - angle) : hh + hw * TanDeg(angle - 180);
        return 3;
    }
    if (angle < 360 - T) {
        x = angle <= 270 ? hw - hh * TanDeg(270 - angle) : hw + hh * TanDeg(angle - 270);
        y = H;
        return 2;
    }
    x = W, y = hh + hw * TanDeg(360 - angle);
    return 1;
}

// On a 400 by 300 image, 0 to 90 degrees starts at (400, 150) on edge 1, adds the corner (400, 0),
// moves to edge 0 and ends at (200, 0). With the centre that makes four points; the limit of 7 is
// the centre, both hits and four corners.
int CArcsWipeEffect::CalcuPolygonCoords(tagSIZE const& size, double from, double to, double* xs,
                                        double* ys) {
    const double W = size.cx, H = size.cy;
    // Corner at the end of each edge along the walk.
    const double cornerX[4] = {0, W, W, 0}, cornerY[4] = {0, 0, H, H};
    int n = 0;
    xs[n] = W / 2, ys[n] = H / 2, ++n;
    double x, y, endX, endY;
    int edge = CalcuHitPoints(from, size, x, y);
    const int endEdge = CalcuHitPoints(to, size, endX, endY);
    xs[n] = x, ys[n] = y, ++n;
    // Four corners bring the walk back to the start of its first edge, from where every point
    // of that edge lies ahead; the bound also stops a walk that rounding would keep going.
    for (int corners = 0;
         corners < 4 && (edge != endEdge || !IsCountClockWise(edge, x, y, endX, endY)); ++corners) {
        x = cornerX[edge], y = cornerY[edge];
        xs[n] = x, ys[n] = y, ++n;
        edge = GetNextEdge(edge);
    }
    xs[n] = endX, ys[n] = endY, ++n;
    return n;
}

void CArcsWipeEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                     QelVecLib::CQelPathStorage& path) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double W = size.cx, H = size.cy;
    // A single sector at full progress would run from 0 to 360 degrees, two equal hit points with
    // no area between them, so the end is drawn as a plain rectangle.
    if (std::fabs(progress - 1.0) < 5e-12) {
        const double xs[4] = {0, W, W, 0}, ys[4] = {0, 0, H, H};
        detail::AddPolygon(path, xs, ys, 4);
        return;
    }
    if (m_sectors <= 0)
        return;
    const double b = 360.0 / m_sectors;
    // Half the opening: 4 sectors at progress 0.5 give 22.5, so the first one, centred on 45,
    // spans 22.5 to 67.5 degrees.
    const double d = b * progress / 2;
    double xs[7], ys[7];
    for (int k = 0; k < m_sectors; ++k) {
        const double m = b * (k + 0.5) + m_startAngle;
        const int n = CalcuPolygonCoords(size, m - d, m + d, xs, ys);
        detail::AddPolygon(path, xs, ys, n);
    }
}

} // namespace QelImgEffectLib
