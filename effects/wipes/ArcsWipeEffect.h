// Sectors around the centre: each of n equal sectors opens from its middle angle until they
// meet; at the end the whole image.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CArcsWipeEffect : public CShapeWipeEffect {
public:
    explicit CArcsWipeEffect(int sectors);
    CArcsWipeEffect(const CArcsWipeEffect& other);
    CArcsWipeEffect& operator=(const CArcsWipeEffect& other);
    ~CArcsWipeEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;
    // Where the ray from the centre at the angle (degrees, counter-clockwise from the right,
    // y up) meets the border; returns the edge: 0 top, 1 right, 2 bottom, 3 left.
    int CalcuHitPoints(double angle, tagSIZE const& size, double& x, double& y);
    // The sector from angle `from` to `to` (degrees) as a polygon; returns the point count
    // (room for 7 points).
    int CalcuPolygonCoords(tagSIZE const& size, double from, double to, double* xs, double* ys);
    // The edge the walk round the border visits after e (1, 0, 3, 2, 1, ...).
    int GetNextEdge(int edge);
    // True when (x2, y2) lies ahead of (x1, y1) along the walk on the edge.
    bool IsCountClockWise(int edge, double x1, double y1, double x2, double y2);

    int m_startAngle; // degrees
    int m_sectors;
};

QEL_EFFECT_FIELD_AT(CArcsWipeEffect, m_startAngle, 8)
QEL_EFFECT_FIELD_AT(CArcsWipeEffect, m_sectors, 12)
static_assert(sizeof(CArcsWipeEffect) == 16);

} // namespace QelImgEffectLib
