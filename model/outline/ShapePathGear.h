// CShapePathGear: the family of the 18 preset shapes (Rectangle to Gear), an axis-aligned box
// plus a few parameters of its kind that turns itself into closed figures. The type id is the
// kind. This base holds the box and the operations all kinds share.
#pragma once

#include "model/outline/OutlineCommands.h"
#include "model/outline/PathGear.h"

#include <initializer_list>
#include <utility>

class CShapePathGear : public CPathGear {
public:
    // Box in banner pixels. Kept in this order in memory; the record stores position first.
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    double m_dLeft = 0.0;
    double m_dTop = 0.0;

    BOOL Load(CFile& file) override;
    BOOL Save(CFile& file) const override;
    // Width and height both exactly 0.
    BOOL IsEmpty() const override;
    int GetHandleCount() const override { return 8; }
    void GetHandlePoints(const double* scaleX, const double* scaleY, const double* angle,
                         double* xs, double* ys) const override;
    void MoveBy(const POINT* delta) override;
    // Writes width, height, left and top; the scale is left as it is.
    void SetHandle(int index, double* scaleX, double* scaleY, const double* angle, const double* x,
                   const double* y) override;
    void CopyFrom(const CPathGear& other) override;
    // CResizeObjCmd with left, top, width, height.
    CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                            const double* scaleY) const override;
    COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent, CDibObject* drawable,
                                      COutlinePage* current) override;
    // (left, top, left + width, top + height).
    double* GetBounds(double out[4]) const override;
    BOOL IsClosed() const override { return TRUE; }

protected:
    explicit CShapePathGear(int kind) : CPathGear(kind) {}

    // The fields a kind adds after the box, in record order.
    virtual BOOL LoadExtra(CFile&) { return TRUE; }
    virtual void SaveExtra(CFile&) const {}
    virtual void CopyExtra(const CShapePathGear&) {}
    virtual EDimensionPage GetDimensionPage() const { return EDimensionPage::Dimension; }

    double Right() const { return m_dLeft + m_dWidth; }
    double Bottom() const { return m_dTop + m_dHeight; }
    double CenterX() const { return m_dLeft + m_dWidth / 2; }
    double CenterY() const { return m_dTop + m_dHeight / 2; }
};
