/*
 * Turns curves into points, cuts point lists to a box and settles the direction of nested
 * polygons. The Append functions add to the caller's list and keep what it already holds, so one
 * outline can be built from several calls; the clip functions return fresh lists and leave their
 * input alone. ClipPolygon chains four ClipEdge passes, each fed the output of the one before,
 * while ClipPolyline works segment by segment because a line can fall into several pieces. No
 * state is kept between calls.
 */
#include "qel/imageio/formats/MetaGeometry.h"

#include "qel/vector/SegmentClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QelFormats {

namespace {

constexpr int kMaxArcSegments = 2048;
constexpr double kArcTolerance = 0.1;
// Point-in-polygon tests allowed when orienting nested polygons.
constexpr double kOrientBudget = 2.0e7;

// Sums to twice the area, which is enough because only the sign is used: (0,0), (1,0), (1,1),
// (0,1) gives +2 and the reverse order -2. For an empty list size() - 1 wraps, but the loop never
// runs and the sum is 0.
double SignedArea(const PointList& p) {
    double a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += (p[j].x - p[i].x) * (p[j].y + p[i].y);
    return a;
}

bool Contains(const PointList& poly, PointD pt) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PointD& a = poly[i];
        const PointD& b = poly[j];
        // The strict comparison on both ends counts a vertex at the height of pt for one side
        // only, and a horizontal edge fails it, so the division never sees b.y equal to a.y.
        if ((a.y > pt.y) != (b.y > pt.y) && pt.x < (b.x - a.x) * (pt.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// One Sutherland-Hodgman pass against the half-plane where inside(p) holds.
template <class Inside, class Cross>
PointList ClipEdge(const PointList& in, Inside inside, Cross cross) {
    PointList out;
    if (in.empty())
        return out;
    out.reserve(in.size() + 4);
    PointD prev = in.back();
    bool prevIn = inside(prev);
    for (const PointD& cur : in) {
        const bool curIn = inside(cur);
        // The crossing goes in before cur to keep the outline in order. cross runs only when the
        // two ends lie on different sides of the edge, which keeps the divisors in AtX and AtY
        // from being zero.
        if (curIn != prevIn)
            out.push_back(cross(prev, cur));
        if (curIn)
            out.push_back(cur);
        prev = cur;
        prevIn = curIn;
    }
    return out;
}

PointD AtX(PointD a, PointD b, double x) {
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}
PointD AtY(PointD a, PointD b, double y) {
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

// Clips the segment to the box; false when nothing is left.
bool ClipSegment(PointD& a, PointD& b, const BoxD& box) {
    return ClipSegmentToBox(a.x, a.y, b.x, b.y, box.left, box.top, box.right, box.bottom);
}

} // namespace

int ArcSegments(double radiusPixels) {
    // The negated test also catches a NaN radius. Very small radii must stop here too, since below
    // half the tolerance the argument of acos would drop under -1.
    if (!(radiusPixels > kArcTolerance))
        return 8;
    // A chord spanning the angle s strays from its arc by r * (1 - cos(s / 2)); solving that for
    // the tolerance gives the step. Radius 10 gives acos(0.99), about 0.1415, so a step of 0.283
    // and 22.2 segments, rounded up to 23.
    const double step = 2 * std::acos(1 - kArcTolerance / radiusPixels);
    const double n = std::ceil(2 * std::numbers::pi / step);
    // Clamped while still a double: for a huge radius the step can round to 0 and n become
    // infinite, which must not reach the cast.
    return static_cast<int>(std::clamp(n, 8.0, double(kMaxArcSegments)));
}

void AppendEllipse(PointList& out, const BoxD& box, int segments) {
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    segments = std::clamp(segments, 4, kMaxArcSegments);
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

void AppendRoundRect(PointList& out, const BoxD& box, double cornerWidth, double cornerHeight,
                     int segmentsPerCorner) {
    const double w = std::fabs(box.right - box.left), h = std::fabs(box.bottom - box.top);
    // A corner takes at most half of its side, so that neighbouring corners meet without
    // overlapping: a box 100 wide with cornerWidth 300 gets rx 50, not 150.
    const double rx = std::min(std::fabs(cornerWidth) / 2, w / 2);
    const double ry = std::min(std::fabs(cornerHeight) / 2, h / 2);
    const double l = std::min(box.left, box.right), r = std::max(box.left, box.right);
    const double t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
    segmentsPerCorner = std::clamp(segmentsPerCorner, 1, kMaxArcSegments / 4);
    // Corner centres in drawing order: top-right, bottom-right, bottom-left, top-left.
    const PointD centres[4] = {
        {r - rx, t + ry}, {r - rx, b - ry}, {l + rx, b - ry}, {l + rx, t + ry}};
    for (int c = 0; c < 4; ++c) {
        const double start = -std::numbers::pi / 2 + c * std::numbers::pi / 2;
        // Both ends of each quarter are emitted, and the straight sides come from joining one
        // corner's last point to the next one's first.
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            const double a = start + (std::numbers::pi / 2) * i / segmentsPerCorner;
            out.push_back({centres[c].x + rx * std::cos(a), centres[c].y + ry * std::sin(a)});
        }
    }
}

void AppendBezier(PointList& out, PointD p0, PointD c1, PointD c2, PointD p3, int segments) {
    segments = std::max(segments, 1);
    for (int i = 1; i <= segments; ++i) {
        const double t = double(i) / segments, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(
            {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y});
    }
}

PointList ClipPolygon(const PointList& polygon, const BoxD& box) {
    PointList p = ClipEdge(
        polygon, [&](PointD q) { return q.x >= box.left; },
        [&](PointD a, PointD b) { return AtX(a, b, box.left); });
    p = ClipEdge(
        p, [&](PointD q) { return q.x <= box.right; },
        [&](PointD a, PointD b) { return AtX(a, b, box.right); });
    p = ClipEdge(
        p, [&](PointD q) { return q.y >= box.top; },
        [&](PointD a, PointD b) { return AtY(a, b, box.top); });
    return ClipEdge(
        p, [&](PointD q) { return q.y <= box.bottom; },
        [&](PointD a, PointD b) { return AtY(a, b, box.bottom); });
}

std::vector<PointList> ClipPolyline(const PointList& line, bool closed, const BoxD& box) {
    std::vector<PointList> pieces;
    const size_t n = line.size();
    if (n < 2)
        return pieces;
    // A closed line gets one more segment, from its last point back to the first. If it lies
    // wholly inside, the single piece ends with its first point repeated.
    const size_t segments = closed ? n : n - 1;
    bool joined = false;
    for (size_t i = 0; i < segments; ++i) {
        PointD a = line[i], b = line[(i + 1) % n];
        const PointD origB = b;
        if (!ClipSegment(a, b, box)) {
            joined = false;
            continue;
        }
        if (!joined) {
            pieces.push_back({a});
        }
        pieces.back().push_back(b);
        // The next segment continues this piece only when this one reached its own end.
        joined = b.x == origB.x && b.y == origB.y;
    }
    return pieces;
}

void OrientForEvenOdd(std::vector<PointList>& polygons) {
    if (polygons.size() < 2)
        return;
    double total = 0;
    for (const PointList& p : polygons)
        total += double(p.size());
    // Each polygon's probe may be tested against the points of all the others, hence points times
    // polygons: 1000 polygons of 20 points come to exactly 2.0e7 and still pass.
    if (total * double(polygons.size()) > kOrientBudget)
        return;
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (polygons[i].size() < 3)
            continue;
        // One vertex stands for the whole polygon, which holds as long as the outlines do not
        // cross.
        const PointD probe = polygons[i].front();
        int depth = 0;
        for (size_t j = 0; j < polygons.size(); ++j)
            if (j != i && polygons[j].size() >= 3 && Contains(polygons[j], probe))
                ++depth;
        const bool positive = SignedArea(polygons[i]) > 0;
        if (positive != (depth % 2 == 0))
            std::reverse(polygons[i].begin(), polygons[i].end());
    }
}

} // namespace QelFormats
