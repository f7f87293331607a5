// Figures of the regular-looking polygons: hexagon, octagon, pentagon, heptagon, honeycomb and
// the five-pointed star.
#include "model/outline/OutlineGeometry.h"
#include "model/outline/PlainShapes.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A line y = m x + c through two points.
struct SLine {
    double m;
    double c;
};

// Needs x1 != x2: a vertical line divides by zero and yields a non-finite m or c. Nothing is
// checked here; the value flows through Intersect into the star's vertices, where GetFigure
// rejects it.
SLine LineThrough(double x1, double y1, double x2, double y2) {
    const double m = (y2 - y1) / (x2 - x1);
    return {m, y1 - m * x1};
}

// Solves a.m x + a.c = b.m x + b.c for x, then reads y off line a. Parallel lines make the divisor
// zero, so the result is infinite or NaN.
void Intersect(const SLine& a, const SLine& b, double& x, double& y) {
    x = (b.c - a.c) / (a.m - b.m);
    y = a.m * x + a.c;
}

} // namespace

// The horizontal edges span the middle half of the width: a 100 x 80 box at (0, 0) gives (0, 40),
// (25, 0), (75, 0), (100, 40), (75, 80), (25, 80).
void CHexagonPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom(), w = m_dWidth;
    const double cy = CenterY();
    AddClosedFigure(path, {{l, cy},
                           {l + w / 4, t},
                           {l + 3 * w / 4, t},
                           {r, cy},
                           {l + 3 * w / 4, b},
                           {l + w / 4, b},
                           {l, cy}});
}

void COctagonPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom();
    // One edge and the corner cuts on both sides of it, each edge / sqrt(2), must fill the box
    // side. For a width of 100, a is 41.4 and dx is 29.3, and 29.3 + 41.4 + 29.3 = 100. The height
    // is divided separately, so a non-square box stretches the figure.
    const double k = 1 / (1 + std::numbers::sqrt2);
    const double a = k * m_dWidth, bb = k * m_dHeight;
    const double dx = a / std::numbers::sqrt2, dy = bb / std::numbers::sqrt2;
    AddClosedFigure(path, {{l, t + dy},
                           {l + dx, t},
                           {l + dx + a, t},
                           {r, t + dy},
                           {r, t + dy + bb},
                           {l + dx + a, b},
                           {l + dx, b},
                           {l, t + dy + bb},
                           {l, t + dy}});
}

void CPentagonPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom();
    const double s = std::sin(kPi / 10);
    // e is the bottom edge, with s * e of overhang on either side. A width of 100 gives e = 61.8
    // and a bottom edge from 19.1 to 80.9; a height of 100 puts the side vertices 38.2 below the
    // top.
    const double e = m_dWidth / (1 + 2 * s);
    const double dy = m_dHeight * std::sin(kPi / 5) / (std::sin(kPi / 5) + std::sin(2 * kPi / 5));
    AddClosedFigure(path, {{l, t + dy},
                           {CenterX(), t},
                           {r, t + dy},
                           {l + (1 + s) * e, b},
                           {l + s * e, b},
                           {l, t + dy}});
}

void CHeptagonPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom(), cx = CenterX();
    const double c = std::cos(2 * kPi / 7);
    // The bottom edge e plus an overhang of c * e on either side makes up the width: for 100, e is
    // 44.5 and the edge runs from 27.7 to 72.3.
    const double e = m_dWidth / (1 + 2 * c);
    const double s1 = std::sin(5 * kPi / 14), s2 = std::sin(3 * kPi / 7);
    const double s3 = std::sin(2 * kPi / 7);
    const double u = m_dHeight / (s1 + s2 + s3);
    const double tx = std::sin(kPi / 14) * e;
    AddClosedFigure(path, {{cx, t},
                           {l + tx, t + s1 * u},
                           {l, t + (s1 + s2) * u},
                           {l + c * e, b},
                           {l + (1 + c) * e, b},
                           {r, t + (s1 + s2) * u},
                           {r - tx, t + s1 * u},
                           {cx, t}});
}

void CHoneycombPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom();
    const double w = m_dWidth, h = m_dHeight, cx = CenterX(), cy = CenterY();
    // The slanted edges run at 45 degrees, so each pointed end takes half the shorter side: a 100
    // x 40 box has its shoulders at 20 and 80. Branching on the longer side keeps the shoulders
    // from crossing; in a square they meet and leave a diamond.
    if (w >= h) {
        AddClosedFigure(path, {{l + h / 2, t},
                               {r - h / 2, t},
                               {r, cy},
                               {r - h / 2, b},
                               {l + h / 2, b},
                               {l, cy},
                               {l + h / 2, t}});
    } else {
        AddClosedFigure(path, {{cx, t},
                               {r, t + w / 2},
                               {r, b - w / 2},
                               {cx, b},
                               {l, b - w / 2},
                               {l, t + w / 2},
                               {cx, t}});
    }
}

bool CStarPathGear::GetFigure(double xs[10], double ys[10]) const {
    const double w = m_dWidth, h = m_dHeight;
    const double s = std::sin(kPi / 10);
    const double e = w / (1 + 2 * s);
    const double dy = h * std::sin(kPi / 5) / (std::sin(kPi / 5) + std::sin(2 * kPi / 5));
    // Outer points relative to (left, top), as on the pentagon.
    const double ax = w / 2, ay = 0, px = 0, py = dy, qx = s * e, qy = h;
    const double sx = (1 + s) * e, sy = h, ux = w, uy = dy;
    const SLine aq = LineThrough(ax, ay, qx, qy), pu = LineThrough(px, py, ux, uy);
    const SLine ps = LineThrough(px, py, sx, sy), qu = LineThrough(qx, qy, ux, uy);
    const SLine as = LineThrough(ax, ay, sx, sy);
    // Even entries are the outer points, odd ones the crossings of the two star lines between
    // them, in ring order from the top down the left side. In a 100 x 100 box entry 1 is about
    // (38.2, 38.2).
    xs[0] = ax, ys[0] = ay;
    Intersect(aq, pu, xs[1], ys[1]);
    xs[2] = px, ys[2] = py;
    Intersect(aq, ps, xs[3], ys[3]);
    xs[4] = qx, ys[4] = qy;
    Intersect(ps, qu, xs[5], ys[5]);
    xs[6] = sx, ys[6] = sy;
    Intersect(qu, as, xs[7], ys[7]);
    xs[8] = ux, ys[8] = uy;
    Intersect(as, pu, xs[9], ys[9]);
    // A box with zero width or height makes slopes or crossings non-finite. On false the arrays
    // may be partly shifted and must not be used.
    for (int i = 0; i < 10; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            return false;
        xs[i] += m_dLeft;
        ys[i] += m_dTop;
    }
    return true;
}

BOOL CStarPathGear::IsEmpty() const {
    double xs[10], ys[10];
    // The base test needs both sides to be 0; GetFigure also catches a box flat in one direction,
    // for which AddToPath adds nothing.
    return CShapePathGear::IsEmpty() || !GetFigure(xs, ys);
}

void CStarPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    double xs[10], ys[10];
    if (!GetFigure(xs, ys))
        return;
    AddClosedRing(path, 10, [&](int i, double& x, double& y) {
        x = xs[i];
        y = ys[i];
    });
}
