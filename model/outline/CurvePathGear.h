// The quadratic and cubic Bezier outlines: flattened by the vector library's curve converter
// when appended to a path.
#pragma once

#include "model/outline/LinePathGear.h"

class CCurve3PathGear : public TPointPathGear<3> {
public:
    CCurve3PathGear() : TPointPathGear(PathGearType::Curve3) {}

    SDoublePoint& Control() { return m_points[2]; }
    const SDoublePoint& Control() const { return m_points[2]; }
    // Control := midpoint of start and end (while the tool drags the end).
    void ResetControlPoint();

    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CCurve3PathGear(*this); }
    // End and control within kGeomEpsilon of the start.
    BOOL IsEmpty() const override { return Near(Start(), End()) && Near(Start(), Control()); }
    // Bounds of the flattened curve.
    double* GetBounds(double out[4]) const override;
};

class CCurve4PathGear : public TPointPathGear<4> {
public:
    CCurve4PathGear() : TPointPathGear(PathGearType::Curve4) {}

    SDoublePoint& Control1() { return m_points[2]; }
    const SDoublePoint& Control1() const { return m_points[2]; }
    SDoublePoint& Control2() { return m_points[3]; }
    const SDoublePoint& Control2() const { return m_points[3]; }
    // Both control points := midpoint of start and end.
    void ResetControlPoints();

    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CCurve4PathGear(*this); }
    // End and control 1 within kGeomEpsilon of the start, control 2 of control 1.
    BOOL IsEmpty() const override {
        return Near(Start(), End()) && Near(Start(), Control1()) && Near(Control2(), Control1());
    }
    double* GetBounds(double out[4]) const override;
};
