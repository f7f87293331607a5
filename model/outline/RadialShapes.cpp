/*
 * Turns a box, an inner size, an angle and side counts into stars, scalloped bursts and gears, and
 * stores those parameters in the outline record. Vertices come from polar coordinates on the box's
 * ellipse, so a non-square box stretches the figure. Side counts are limited both on loading and
 * on drawing, because the public fields can also be set directly. The gear's record and copy steps
 * run the shared ones first and then add the hole, and loading must read fields in the order
 * saving writes them.
 */
#include "model/outline/RadialShapes.h"

#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Reads a side count; out-of-range counts take the default so a hand-made file cannot ask for
// a figure of billions of points.
bool ReadSideCount(CFile& file, int& value, int defaultCount) {
    int32_t n = 0;
    if (!TryReadLE(file, n))
        return false;
    // An out-of-range count is replaced, not treated as a failed load: with a default of 21, both
    // 0 and 20000 give 21. Only a short read returns false, leaving value untouched.
    value = EffectiveSideCount(n, defaultCount);
    return true;
}

} // namespace

int EffectiveSideCount(int n, int defaultCount) {
    return n >= 1 && n <= CRadialShapePathGear::kMaxSides ? n : defaultCount;
}

// The sine term is subtracted because y grows downwards. For a 200 x 100 box at (0, 0), radius 1
// and theta pi / 2 give (100, 0), the middle of the top edge.
void CRadialShapePathGear::PointAt(double radius, double theta, double& x, double& y) const {
    const double rx = m_dWidth / 2, ry = m_dHeight / 2;
    x = m_dLeft + rx + rx * radius * std::cos(theta);
    y = m_dTop + ry - ry * radius * std::sin(theta);
}

BOOL CRadialShapePathGear::LoadExtra(CFile& file) {
    int32_t angle = 0;
    if (!ReadFiniteLE(file, m_dInnerSize) || !TryReadLE(file, angle))
        return FALSE;
    m_nAngle = angle;
    return ReadSideCount(file, m_nSides, kDefaultSides);
}

void CRadialShapePathGear::SaveExtra(CFile& file) const {
    WriteLE<double>(file, m_dInnerSize);
    WriteLE<int32_t>(file, m_nAngle);
    WriteLE<int32_t>(file, m_nSides);
}

void CRadialShapePathGear::CopyExtra(const CShapePathGear& other) {
    // The cast relies on CopyFrom having compared the type ids before calling this.
    const auto& src = static_cast<const CRadialShapePathGear&>(other);
    m_dInnerSize = src.m_dInnerSize;
    m_nAngle = src.m_nAngle;
    m_nSides = src.m_nSides;
}

void CStarsPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const int n = EffectiveSideCount(m_nSides, kDefaultSides);
    // Half the angle between two points, as inner and outer vertices alternate. With n = 5 and 45
    // degrees, the first inner vertex is at 45 and the first outer one at 81.
    const double step = kPi / n, a0 = m_nAngle * kPi / 180;
    AddClosedRing(path, 2 * n, [&](int i, double& x, double& y) {
        PointAt(i % 2 == 0 ? m_dInnerSize : 1.0, a0 + i * step, x, y);
    });
}

void CBrustPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const int n = EffectiveSideCount(m_nSides, kDefaultSides);
    const double step = kPi / n, a0 = m_nAngle * kPi / 180;
    QelVecLib::CQelPathStorage scallops;
    double x, y, cx, cy;
    PointAt(1.0, a0, x, y);
    scallops.move_to(x, y);
    for (int k = 0; k < n; ++k) {
        // The control point lies on the inner radius midway between two outer points. The last end
        // point is at a0 + 2 pi, which is the start again.
        PointAt(m_dInnerSize, a0 + (2 * k + 1) * step, cx, cy);
        PointAt(1.0, a0 + (2 * k + 2) * step, x, y);
        scallops.curve3(cx, cy, x, y);
    }
    scallops.close_polygon();
    QelVecLib::CQelConvCurve<QelVecLib::CQelPathStorage> flat(scallops);
    JoinPath(path, flat);
}

void CGearPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const int n = EffectiveSideCount(m_nSides, kDefaultSides);
    // Four vertices per tooth make 4 * n steps one full turn; 21 teeth give 84 vertices.
    const double step = kPi / (2 * n);
    AddClosedRing(path, 4 * n, [&](int i, double& x, double& y) {
        // Per tooth: down a flank, along the inner radius, up a flank, along the tooth top.
        const int phase = i % 4;
        PointAt(phase == 0 || phase == 3 ? 1.0 : m_dInnerSize, i * step, x, y);
    });

    const double hx = m_dWidth / 2 * m_dHoleSize, hy = m_dHeight / 2 * m_dHoleSize;
    if (hx <= kGeomEpsilon || hy <= kGeomEpsilon)
        return;
    const int m = EffectiveSideCount(m_nHoleSides, kDefaultHoleSides);
    const double cx = m_dLeft + m_dWidth / 2, cy = m_dTop + m_dHeight / 2;
    AddClosedRing(path, m, [&](int i, double& x, double& y) {
        const int j = i + 1;
        // Runs from just under a full turn down to 0, against the increasing angles of the teeth:
        // m = 4 gives 270, 180, 90 and 0 degrees.
        const double theta = 2 * kPi - j * 2 * kPi / m;
        x = cx + hx * std::cos(theta);
        y = cy - hy * std::sin(theta);
    });
}

BOOL CGearPathGear::LoadExtra(CFile& file) {
    if (!CRadialShapePathGear::LoadExtra(file))
        return FALSE;
    return ReadSideCount(file, m_nHoleSides, kDefaultHoleSides) && ReadFiniteLE(file, m_dHoleSize);
}

void CGearPathGear::SaveExtra(CFile& file) const {
    CRadialShapePathGear::SaveExtra(file);
    WriteLE<int32_t>(file, m_nHoleSides);
    WriteLE<double>(file, m_dHoleSize);
}

void CGearPathGear::CopyExtra(const CShapePathGear& other) {
    CRadialShapePathGear::CopyExtra(other);
    const auto& src = static_cast<const CGearPathGear&>(other);
    m_nHoleSides = src.m_nHoleSides;
    m_dHoleSize = src.m_dHoleSize;
}
