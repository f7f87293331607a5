#include "model/outline/ImageFramePathGear.h"

#include "model/element/ImageElement.h"
#include "model/outline/OutlineCommands.h"
#include "model/outline/OutlineGeometry.h"
#include "platform/BinaryIO.h"

#include <algorithm>
#include <cstdlib>

bool CImageFramePathGear::GetImageSize(double& width, double& height) const {
    const BITMAPINFOHEADER* image = m_pElement ? m_pElement->GetImage() : nullptr;
    if (!image)
        return false;
    width = std::abs(double(image->biWidth));
    height = std::abs(double(image->biHeight));
    return true;
}

void CImageFramePathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    double w = 0, h = 0;
    if (!GetImageSize(w, h))
        return;
    const double x = m_dOriginX, y = m_dOriginY;
    path.move_to(x, y);
    path.line_to(x, y + h);
    path.line_to(x + w, y + h);
    path.line_to(x + w, y);
    path.line_to(x, y);
    path.end_poly(agg::path_flags_close);
}

BOOL CImageFramePathGear::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    return TRUE;
}

BOOL CImageFramePathGear::IsEmpty() const {
    double w = 0, h = 0;
    return !GetImageSize(w, h) || w < 1 || h < 1;
}

int CImageFramePathGear::GetHandleCount() const {
    return IsEmpty() ? 0 : 8;
}

void CImageFramePathGear::GetHandlePoints(const double* scaleX, const double* scaleY,
                                          const double* angle, double* xs, double* ys) const {
    if (IsEmpty())
        return;
    double box[4], hx[8], hy[8];
    GetBoxHandlePoints(GetBounds(box), *scaleX, *scaleY, *angle, hx, hy);
    std::copy_n(hx, 8, xs);
    std::copy_n(hy, 8, ys);
}

void CImageFramePathGear::MoveBy(const POINT* delta) {
    m_dOriginX += delta->x;
    m_dOriginY += delta->y;
}

void CImageFramePathGear::SetHandle(int index, double* scaleX, double* scaleY, const double* angle,
                                    const double* x, const double* y) {
    // Not empty: both image sides are at least 1, so the scales below are defined.
    if (IsEmpty())
        return;
    double box[4], xs[8], ys[8];
    GetBoxHandlePoints(GetBounds(box), *scaleX, *scaleY, *angle, xs, ys);
    const auto drag = DragBoxHandle(xs, ys, index, *x, *y);
    if (!drag)
        return;
    *scaleX = drag->width / (box[2] - box[0]);
    *scaleY = drag->height / (box[3] - box[1]);
    m_dOriginX = drag->left;
    m_dOriginY = drag->top;
}

void CImageFramePathGear::CopyFrom(const CPathGear& other) {
    if (const auto* src = dynamic_cast<const CImageFramePathGear*>(&other)) {
        m_dOriginX = src->m_dOriginX;
        m_dOriginY = src->m_dOriginY;
    }
}

CUndoCmd* CImageFramePathGear::CreateEditCmd(CObjItem* item, const double* scaleX,
                                             const double* scaleY) const {
    const double values[4] = {*scaleX, *scaleY, m_dOriginX, m_dOriginY};
    return CreateGeometryCmd(EGeometryCmd::ScaleOrigin, item, values);
}

COutlinePage* CImageFramePathGear::SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                                       CDibObject* drawable,
                                                       COutlinePage* current) {
    return SwitchOutlinePage(EDimensionPage::ImageDimension, parent, drawable, this, current);
}

double* CImageFramePathGear::GetBounds(double out[4]) const {
    double w = 0, h = 0;
    if (!GetImageSize(w, h)) {
        out[0] = out[1] = out[2] = out[3] = 0.0;
        return out;
    }
    out[0] = m_dOriginX;
    out[1] = m_dOriginY;
    out[2] = m_dOriginX + w;
    out[3] = m_dOriginY + h;
    return out;
}
