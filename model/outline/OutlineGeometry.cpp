/*
 * Measures paths, closes figures, and places and drags the eight handles of a scaled, rotated box.
 * GetBoxHandlePoints turns a box into handle positions; DragBoxHandle takes those positions back,
 * shifts two neighbours with ProjectOnLine and derives an unrotated box from the result. Both
 * count handles clockwise from the top-left corner, so even indices are corners and odd ones edge
 * middles.
 */
#include "model/outline/OutlineGeometry.h"

#include "model/outline/PathGear.h"

#include <algorithm>
#include <cmath>

namespace {

// map(x, y) moves each vertex before it counts.
template <class Map>
double* BoundsOf(const QelVecLib::CQelPathStorage& path, double out[4], Map map) {
    // Sentinels wider than real coordinates let the first vertex set all four sides; the any flag
    // keeps them from leaking out when no vertex is found.
    double left = 1e100, top = 1e100, right = -1e100, bottom = -1e100;
    bool any = false;
    const unsigned n = path.total_vertices();
    for (unsigned i = 0; i < n; ++i) {
        double x = 0, y = 0;
        if (!agg::is_vertex(path.vertex(i, &x, &y)))
            continue;
        map(x, y);
        any = true;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    if (!any)
        left = top = right = bottom = 0;
    out[0] = left;
    out[1] = top;
    out[2] = right;
    out[3] = bottom;
    return out;
}

} // namespace

double* GetPathBounds(const QelVecLib::CQelPathStorage& path, double out[4]) {
    return BoundsOf(path, out, [](double&, double&) {});
}

double* GetPathBounds(const QelVecLib::CQelPathStorage& path,
                      const QelVecLib::CQelTransMatrix& matrix, double out[4]) {
    return BoundsOf(path, out, [&](double& x, double& y) { matrix.transform(&x, &y); });
}

void AddClosedFigure(QelVecLib::CQelPathStorage& path,
                     std::initializer_list<std::pair<double, double>> pts) {
    // Unlike AddClosedRing, no line returns to the first point; the close command alone supplies
    // the last edge.
    bool first = true;
    for (const auto& [x, y] : pts) {
        if (first)
            path.move_to(x, y);
        else
            path.line_to(x, y);
        first = false;
    }
    path.close_polygon();
}

void GetBoxHandlePoints(const double box[4], double scaleX, double scaleY, double angle,
                        double xs[8], double ys[8]) {
    const double l = box[0], t = box[1], r = box[2], b = box[3];
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const double px[8] = {l, mx, r, r, r, mx, l, l};
    const double py[8] = {t, t, t, my, b, b, b, my};
    // Half the scaled size: subtracting it makes coordinates relative to the scaled centre, which
    // the rotation below needs. For box (0, 0, 10, 20) with scale (2, 1), hw and hh are both 10,
    // so handle 2 is (10, -10) before turning and lands on (20, 20) after a quarter turn.
    const double hw = (r - l) * scaleX / 2, hh = (b - t) * scaleY / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 8; ++i) {
        const double x = (px[i] - l) * scaleX - hw;
        const double y = (py[i] - t) * scaleY - hh;
        xs[i] = x * c - y * s + hw + l;
        ys[i] = x * s + y * c + hh + t;
    }
}

void ProjectOnLine(double ax, double ay, double bx, double by, double px, double py, double& rx,
                   double& ry) {
    // Testing the vertical case first keeps the slope below from dividing by zero; coincident A
    // and B end up here too. The inputs are copies, so rx and ry may refer to A's own array slots.
    if (std::fabs(bx - ax) < kGeomEpsilon) {
        rx = ax;
        ry = py;
    } else if (std::fabs(by - ay) < kGeomEpsilon) {
        rx = px;
        ry = ay;
    } else {
        // Foot of the perpendicular: y = m (x - ax) + ay meets the line of slope -1/m through P.
        const double m = (by - ay) / (bx - ax);
        // With A (0, 0), B (2, 2) and P (2, 0), m is 1 and the foot is (1, 1). The near-horizontal
        // case was taken out above because 1 / m would blow up.
        rx = (px / m + py + m * ax - ay) / (m + 1 / m);
        ry = m * (rx - ax) + ay;
    }
}

std::optional<SBoxDrag> DragBoxHandle(double xs[8], double ys[8], int index, double x, double y) {
    // For each dragged handle: the two neighbours (a, c) that follow it, each along the line to
    // its partner (b, d).
    static const int kPairs[8][4] = {{2, 4, 6, 4}, {2, 4, 0, 6}, {4, 6, 0, 6}, {2, 0, 4, 6},
                                     {2, 0, 6, 0}, {4, 2, 6, 0}, {0, 2, 4, 2}, {0, 2, 6, 4}};
    if (index < 0 || index > 7)
        return std::nullopt;
    const int a = kPairs[index][0], b = kPairs[index][1];
    const int c = kPairs[index][2], d = kPairs[index][3];
    ProjectOnLine(xs[a], ys[a], xs[b], ys[b], x, y, xs[a], ys[a]);
    ProjectOnLine(xs[c], ys[c], xs[d], ys[d], x, y, xs[c], ys[c]);
    // A dragged corner is itself used in the sizes below. A dragged edge middle is not, so its
    // array entry keeps the old position.
    if (index % 2 == 0) {
        xs[index] = x;
        ys[index] = y;
    }
    SBoxDrag r;
    r.width = std::hypot(xs[2] - xs[0], ys[2] - ys[0]);
    r.height = std::hypot(xs[4] - xs[2], ys[4] - ys[2]);
    // Rotation is about the box centre, so the midpoint of opposite corners 0 and 4 is also the
    // centre of the unrotated box. Dragging handle 4 of box (0, 0, 100, 50) to (120, 80) at angle
    // 0 gives width 120, height 80 and centre (60, 40), hence left and top 0.
    r.left = (xs[0] + xs[4]) / 2 - r.width / 2;
    r.top = (ys[0] + ys[4]) / 2 - r.height / 2;
    return r;
}
