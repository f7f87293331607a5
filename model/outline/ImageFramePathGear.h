// CImageFramePathGear: the outline of an image object, the rectangle of its element's image
// placed at an origin. It lives inside its image element (CImageElement), reads the image
// through a back pointer and is never made or stored apart from it: the project file keeps
// only its type id.
#pragma once

#include "model/outline/BoxPathGear.h"

class CImageElement;

class CImageFramePathGear : public CBoxPathGear {
public:
    explicit CImageFramePathGear(CImageElement* element = nullptr)
        : CBoxPathGear(PathGearType::ImageFrame), m_pElement(element) {}

    CImageElement* GetElement() const { return m_pElement; }

    // The closed rectangle (ox, oy) down to (ox, oy + h), across, up and back, w and h the
    // absolute image size; nothing without an element or image.
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    // A new frame with the same back pointer and origin.
    CPathGear* Clone() const override { return new CImageFramePathGear(*this); }
    // The frame has no record of its own: reads nothing.
    BOOL Load(CFile&) override { return TRUE; }
    // The type id only.
    BOOL Save(CFile& file) const override;
    // No element or image, or an image side below 1 pixel.
    BOOL IsEmpty() const override;
    // Moves the origin.
    void MoveBy(const POINT* delta) override;
    // The origin of another frame.
    void CopyFrom(const CPathGear& other) override;
    // The command that saves the given scale and the origin.
    CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                            const double* scaleY) const override;
    COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent, CDibObject* drawable,
                                      COutlinePage* current) override;
    // (ox, oy, ox + |w|, oy + |h|); zeros without an element or image.
    double* GetBounds(double out[4]) const override;
    BOOL IsClosed() const override { return TRUE; }

    // Top-left corner of the image before scale and rotation, banner pixels.
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;

protected:
    // Handles unless empty, on the bounds.
    bool HasHandleBox() const override;
    // The origin.
    void MoveBoxTo(double left, double top) override;

private:
    // Absolute width and height of the element's image; false without either.
    bool GetImageSize(double& width, double& height) const;

    CImageElement* m_pElement; // the element this frame belongs to; no reference
};
