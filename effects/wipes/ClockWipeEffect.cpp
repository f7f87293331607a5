/*
 * Reveals each grid cell through a polygon swept by a turning hand. CreateWipePath divides the
 * image into cells of fractional size and adds one polygon per cell to the same path, all at the
 * same angle. CalcuHoldenPolygon builds that polygon from the cell centre, the middle of the right
 * edge, the corners already passed and the point where the hand meets the border. It works
 * relative to the cell and adds the cell's origin as it stores each point.
 */
#include "effects/wipes/ClockWipeEffect.h"

#include "effects/framework/PolygonPath.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

namespace {
double TanDeg(double degrees) {
    return std::tan(degrees * std::numbers::pi / 180.0);
}
} // namespace

CClockWipeEffect::CClockWipeEffect(bool counterTurn, int columns, int rows)
    : m_columns(columns), m_rows(rows), m_counterTurn(counterTurn) {}
CClockWipeEffect::CClockWipeEffect(const CClockWipeEffect&) = default;
CClockWipeEffect& CClockWipeEffect::operator=(const CClockWipeEffect&) = default;
CClockWipeEffect::~CClockWipeEffect() = default;

void CClockWipeEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                      QelVecLib::CQelPathStorage& path) {
    if (m_rows <= 0 || m_columns <= 0 || size.cx <= 0 || size.cy <= 0)
        return;
    const double cw = double(size.cx) / m_columns;
    const double ch = double(size.cy) / m_rows;
    // Room for 7 pairs: the centre, the starting point, up to four corners and the tip of the
    // hand.
    double points[14];
    double xs[7], ys[7];
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const double x0 = c * cw, y0 = r * ch;
            const int n = CalcuHoldenPolygon(x0, y0, x0 + cw, y0 + ch, progress, points);
            // Splits the x, y pairs into the separate arrays that AddPolygon takes.
            for (int i = 0; i < n; ++i) {
                xs[i] = points[2 * i];
                ys[i] = points[2 * i + 1];
            }
            detail::AddPolygon(path, xs, ys, n);
        }
    }
}

// For a 400 by 300 cell at progress 0.25 the hand stands at 90 degrees: one corner is passed and
// the tip is at x 200. With the counter turn the points are (200, 150), (400, 150), (400, 0) and
// (200, 0), the upper right quarter.
int CClockWipeEffect::CalcuHoldenPolygon(double x0, double y0, double x1, double y1,
                                         double progress, double* points) {
    const double cw = x1 - x0, ch = y1 - y0;
    const double cx = cw / 2, cy = ch / 2;
    const double a = 360.0 * progress;
    // The corner angle in whole degrees, 36 for a 400 by 300 cell. It divides the turn into the
    // five cases below, which differ in the edge the hand points at and the number of corners
    // behind it.
    const double K = std::trunc(std::atan(ch / cw) * 180.0 / std::numbers::pi);
    const bool ccw = m_counterTurn;
    // Corners the hand passes, in the order of its turn.
    const double corners[2][4][2] = {{{cw, ch}, {0, ch}, {0, 0}, {cw, 0}},
                                     {{cw, 0}, {0, 0}, {0, ch}, {cw, ch}}};
    int n = 0;
    auto add = [&](double x, double y) {
        points[2 * n] = x0 + x;
        points[2 * n + 1] = y0 + y;
        ++n;
    };
    // The flag picks the row of the table: false starts with the bottom-right corner, true with
    // the top-right one.
    auto addCorners = [&](int count) {
        for (int i = 0; i < count; ++i)
            add(corners[ccw][i][0], corners[ccw][i][1]);
    };
    add(cx, cy);
    add(cw, cy);
    // At progress 0 the tip falls on the starting point, so the polygon has no area.
    if (a <= K) {
        add(cw, ccw ? cy - cx * TanDeg(a) : cy + cx * TanDeg(a));
    } else if (a <= 180 - K) {
        addCorners(1);
        const double x = a <= 90 ? cx + cy * TanDeg(90 - a) : cx - cy * TanDeg(a - 90);
        add(x, ccw ? 0 : ch);
    } else if (a <= 180 + K) {
        addCorners(2);
        double y;
        if (ccw)
            y = a <= 180 ? cy - cx * TanDeg(180 - a) : cy + cx * TanDeg(a - 180);
        else
            y = a <= 180 ? cy + cx * TanDeg(180 - a) : cy - cx * TanDeg(a - 180);
        add(0, y);
    } else if (a <= 360 - K) {
        addCorners(3);
        const double x = a <= 270 ? cx - cy * TanDeg(270 - a) : cx + cy * TanDeg(a - 270);
        add(x, ccw ? ch : 0);
    } else {
        // At progress 1 the tip is back at the middle of the right edge and the four corners
        // enclose the whole cell.
        addCorners(4);
        add(cw, ccw ? cy + cx * TanDeg(360 - a) : cy - cx * TanDeg(360 - a));
    }
    return n;
}

} // namespace QelImgEffectLib
