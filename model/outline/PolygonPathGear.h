// CPolygonPathGear: a custom polygon kept as drawn. Resizing goes through the element's scale:
// a box-handle drag rewrites the scale and moves the points, never their shape.
#pragma once

#include "model/outline/BoxPathGear.h"
#include "model/outline/LinePathGear.h"

#include <vector>

class CPolygonPathGear : public CBoxPathGear {
public:
    CPolygonPathGear() : CBoxPathGear(PathGearType::Polygon) {}

    // Replaces the points with a copy of n points (x, y pairs); n <= 0 or no array leaves none.
    void SetPoints(const double* xy, int n);
    // The same from integer points.
    void SetPointsFromInts(const POINT* pts, int n);
    // Moves every point by one amount so the bounding box's top-left corner lands on (x, y).
    void MoveTo(double x, double y);
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<SDoublePoint>& GetPoints() const { return m_points; }

    // Move-to the first point, line-to the others and the first again, close; nothing without
    // points.
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CPolygonPathGear(*this); }
    // Count, then the points; a count that does not fit the remaining bytes fails without
    // allocating. A failed load leaves the polygon without points.
    BOOL Load(CFile& file) override;
    BOOL Save(CFile& file) const override;
    // Fewer than 3 points, or a bounding box below kGeomEpsilon in width and in height.
    BOOL IsEmpty() const override;
    void MoveBy(const POINT* delta) override;
    void CopyFrom(const CPathGear& other) override;
    // The polygon resize command: the given scale, then the bounding box's left and top.
    CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                            const double* scaleY) const override;
    COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent, CDibObject* drawable,
                                      COutlinePage* current) override;
    // Min and max of the points; (0, 0, 0, 0) without points.
    double* GetBounds(double out[4]) const override;
    BOOL IsClosed() const override { return TRUE; }

protected:
    // Handles with 3 points or more, on the bounding box.
    bool HasHandleBox() const override;
    // MoveTo.
    void MoveBoxTo(double left, double top) override;

private:
    std::vector<SDoublePoint> m_points;
};
