/*
 * Keeps the box shared by the preset shapes and runs loading, saving, copying, dragging and undo
 * on it. Load, Save and CopyFrom handle the box first and then call the kind's extra hook, so a
 * kind only deals with its own fields. Edits write straight to the box fields, from which bounds
 * and handles are recomputed on each call.
 */
#include "model/outline/ShapePathGear.h"

#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

BOOL CShapePathGear::Load(CFile& file) {
    // Save writes the type id first but it is not read here, so the caller must already have
    // consumed it.
    if (!ReadFiniteFields(file, m_dLeft, m_dTop, m_dWidth, m_dHeight))
        return FALSE;
    return LoadExtra(file);
}

BOOL CShapePathGear::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    WriteDoubles(file, m_dLeft, m_dTop, m_dWidth, m_dHeight);
    SaveExtra(file);
    return TRUE;
}

BOOL CShapePathGear::IsEmpty() const {
    return m_dWidth == 0.0 && m_dHeight == 0.0;
}

void CShapePathGear::GetHandlePoints(const double* scaleX, const double* scaleY,
                                     const double* angle, double* xs, double* ys) const {
    double box[4];
    GetBoxHandlePoints(GetBounds(box), *scaleX, *scaleY, *angle, xs, ys);
}

void CShapePathGear::MoveBy(const POINT* delta) {
    m_dLeft += delta->x;
    m_dTop += delta->y;
}

void CShapePathGear::SetHandle(int index, double* scaleX, double* scaleY, const double* angle,
                               const double* x, const double* y) {
    double xs[8], ys[8];
    GetHandlePoints(scaleX, scaleY, angle, xs, ys);
    // Without a result from the drag the box keeps its old values.
    const auto box = DragBoxHandle(xs, ys, index, *x, *y);
    if (!box)
        return;
    m_dWidth = box->width;
    m_dHeight = box->height;
    m_dLeft = box->left;
    m_dTop = box->top;
}

void CShapePathGear::CopyFrom(const CPathGear& other) {
    const auto* src = dynamic_cast<const CShapePathGear*>(&other);
    // Equal type ids are what make the static_casts in the CopyExtra overrides valid.
    if (!src || src->m_nType != m_nType)
        return;
    m_dWidth = src->m_dWidth;
    m_dHeight = src->m_dHeight;
    m_dLeft = src->m_dLeft;
    m_dTop = src->m_dTop;
    CopyExtra(*src);
}

CUndoCmd* CShapePathGear::CreateEditCmd(CObjItem* item, const double*, const double*) const {
    const double values[4] = {m_dLeft, m_dTop, m_dWidth, m_dHeight};
    return CreateGeometryCmd(EGeometryCmd::ResizeObj, item, values);
}

COutlinePage* CShapePathGear::SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                                  CDibObject* drawable, COutlinePage* current) {
    return SwitchOutlinePage(GetDimensionPage(), parent, drawable, this, current);
}

double* CShapePathGear::GetBounds(double out[4]) const {
    out[0] = m_dLeft;
    out[1] = m_dTop;
    out[2] = Right();
    out[3] = Bottom();
    return out;
}
