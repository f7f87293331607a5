/*
 * Presents an element's image as a rectangular outline. The origin is the only geometry kept here;
 * width and height are read from the image's header each time, so path, bounds and handles follow
 * a changed image without an update. When there is no image, the path gets nothing, the bounds are
 * zeros and the handles vanish.
 */
#include "model/outline/ImageFramePathGear.h"

#include "model/element/ImageElement.h"
#include "model/outline/OutlineCommands.h"
#include "model/outline/OutlineGeometry.h"
#include "platform/BinaryIO.h"

#include <cstdlib>

bool CImageFramePathGear::GetImageSize(double& width, double& height) const {
    const BITMAPINFOHEADER* image = m_pElement ? m_pElement->GetImage() : nullptr;
    if (!image)
        return false;
    // A bitmap stored top-down has a negative height. Converting to double first keeps abs defined
    // even for the lowest 32-bit value.
    width = std::abs(double(image->biWidth));
    height = std::abs(double(image->biHeight));
    return true;
}

void CImageFramePathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    double w = 0, h = 0;
    if (!GetImageSize(w, h))
        return;
    const double x = m_dOriginX, y = m_dOriginY;
    AddClosedFigure(path, {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}});
}

BOOL CImageFramePathGear::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    return TRUE;
}

BOOL CImageFramePathGear::IsEmpty() const {
    double w = 0, h = 0;
    return !GetImageSize(w, h) || w < 1 || h < 1;
}

bool CImageFramePathGear::HasHandleBox() const {
    return !IsEmpty();
}

void CImageFramePathGear::MoveBoxTo(double left, double top) {
    m_dOriginX = left;
    m_dOriginY = top;
}

void CImageFramePathGear::MoveBy(const POINT* delta) {
    m_dOriginX += delta->x;
    m_dOriginY += delta->y;
}

void CImageFramePathGear::CopyFrom(const CPathGear& other) {
    // Only the origin is taken over, not the back pointer, so this frame goes on reading its own
    // element's image. Another kind of outline is ignored.
    if (const auto* src = dynamic_cast<const CImageFramePathGear*>(&other)) {
        m_dOriginX = src->m_dOriginX;
        m_dOriginY = src->m_dOriginY;
    }
}

CUndoCmd* CImageFramePathGear::CreateEditCmd(CObjItem* item, const double* scaleX,
                                             const double* scaleY) const {
    // The order is scale x, scale y, origin x, origin y, and must match what the ScaleOrigin
    // command expects.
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
