/*
 * Tells shape content from image content by its actual type, so that drawables and items need no
 * casts of their own.
 */
#include "model/object/ContentKinds.h"

#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/object/DibObject.h"

CElementBase* CopyContentElement(const CElementBase* content, int32_t kind) {
    // Kind and type must agree: an image element under kShape gives null, and the caller needs
    // another way to copy.
    if (kind == CDibObject::kShape)
        if (const auto* shape = dynamic_cast<const CShapeElement*>(content))
            return new CShapeElement(*shape);
    if (kind == CDibObject::kImage)
        if (const auto* image = dynamic_cast<const CImageElement*>(content))
            return new CImageElement(*image);
    return nullptr;
}

RenderPaint* GetFillPaint(CElementBase* content) {
    auto* shape = dynamic_cast<CShapeElement*>(content);
    // Null content also gives null. The pointer leads into the element and is valid only while
    // that lives.
    return shape ? &shape->m_FillPaint : nullptr;
}

RenderPaint* GetStrokePaint(CElementBase* content) {
    auto* shape = dynamic_cast<CShapeElement*>(content);
    return shape ? &shape->m_StrokePaint : nullptr;
}

CElementBase* NewImageElement(BITMAPINFOHEADER* image, double x, double y) {
    auto* element = new CImageElement;
    element->SetImage(DibPtr(image));
    element->GetFrame().m_dOriginX = x;
    element->GetFrame().m_dOriginY = y;
    return element;
}
