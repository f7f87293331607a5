// Open outlines edited by their points: the straight line and the quadratic and cubic Bezier
// curves. Points are absolute banner pixels; each point is a handle. They are stroked only.
#pragma once

#include "model/outline/OutlineCommands.h"
#include "model/outline/PathGear.h"

#include <array>

struct SDoublePoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const SDoublePoint&, const SDoublePoint&) = default;
};

// What the three classes share. The N points are kept in record order: start, end, then the
// control points. Handles run along the curve: start, the control points, end.
template <int N> class TPointPathGear : public CPathGear {
public:
    std::array<SDoublePoint, N> m_points{};

    SDoublePoint& Start() { return m_points[0]; }
    const SDoublePoint& Start() const { return m_points[0]; }
    SDoublePoint& End() { return m_points[1]; }
    const SDoublePoint& End() const { return m_points[1]; }
    // The point under handle i.
    SDoublePoint& HandlePoint(int i) { return m_points[HandleSlot(i)]; }
    const SDoublePoint& HandlePoint(int i) const { return m_points[HandleSlot(i)]; }

    BOOL Load(CFile& file) override;
    BOOL Save(CFile& file) const override;
    int GetHandleCount() const override { return N; }
    // Each point times the scale, without rotation.
    void GetHandlePoints(const double* scaleX, const double* scaleY, const double* angle,
                         double* xs, double* ys) const override;
    // Every point, control points included.
    void MoveBy(const POINT* delta) override;
    // The handle's point := (floor(x + 0.5), floor(y + 0.5)); scale and angle are ignored.
    void SetHandle(int index, double* scaleX, double* scaleY, const double* angle, const double* x,
                   const double* y) override;
    void CopyFrom(const CPathGear& other) override;
    // The transform command saving the 2N coordinates in record order.
    CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                            const double* scaleY) const override;
    // The line, quadratic or cubic page.
    COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent, CDibObject* drawable,
                                      COutlinePage* current) override;
    BOOL IsClosed() const override { return FALSE; }

protected:
    explicit TPointPathGear(int type) : CPathGear(type) {}

    static int HandleSlot(int i) { return i == 0 ? 0 : i == N - 1 ? 1 : i + 1; }
    // a and b within kGeomEpsilon in x and in y.
    static bool Near(const SDoublePoint& a, const SDoublePoint& b);
};

extern template class TPointPathGear<2>;
extern template class TPointPathGear<3>;
extern template class TPointPathGear<4>;

class CLinePathGear : public TPointPathGear<2> {
public:
    CLinePathGear() : TPointPathGear(PathGearType::Line) {}

    // Move-to start, line-to end.
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CLinePathGear(*this); }
    // Start and end within kGeomEpsilon in x and in y.
    BOOL IsEmpty() const override { return Near(Start(), End()); }
    // Min and max of start and end.
    double* GetBounds(double out[4]) const override;
};
