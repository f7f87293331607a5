/*
 * Builds and edits step items whose image block is owned by an image element while the drawable
 * merely shows it. Every routine that sets or swaps the image therefore has to keep the two in
 * step: the element holds the block before the drawable points to it, and the drawable lets go
 * before the block is freed. The element's frame also repeats the item's position and must follow
 * it.
 */
#include "animation/effects/StepItemBuild.h"

#include "model/element/ImageElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

#include <memory>

namespace {

CImageElement* ImageContent(CObjItem& item) {
    CDibObject* drawable = item.GetObject();
    return drawable ? dynamic_cast<CImageElement*>(drawable->GetContent()) : nullptr;
}

} // namespace

CDibObject* NewImageDrawable(DibPtr image, POINT origin) {
    auto element = std::make_unique<CImageElement>();
    element->SetImage(std::move(image));
    element->GetFrame().m_dOriginX = origin.x;
    element->GetFrame().m_dOriginY = origin.y;
    // The element is still held by its smart pointer here, so if this allocation throws, the
    // element and its image are freed.
    auto drawable = std::make_unique<CDibObject>(CDibObject::kImage);
    // Content first: the drawable then recognises the block as the element's and never frees it.
    CImageElement* content = element.release();
    drawable->SetContent(content);
    drawable->SetBitmap(content->GetImage(), TRUE);
    return drawable.release();
}

void ReplaceDrawableImage(CObjItem& item, DibPtr image) {
    CImageElement* element = ImageContent(item);
    // The image was passed by value, so it is freed on this return too.
    if (!element)
        return;
    CDibObject* drawable = item.GetObject();
    // The drawable lets go of the element's block before the element frees it.
    drawable->SetBitmap(nullptr, TRUE);
    element->SetImage(std::move(image));
    MoveImageElementToItem(item);
    drawable->SetBitmap(element->GetImage(), TRUE);
}

void CopyShadowFrom(const CDibObject& source, CDibObject& target) {
    if (!source.GetShadowBitmap())
        return;
    target.CopyEffectSettings(source);
    target.UpdateShadow();
}

BITMAPINFOHEADER* GetStepSourceImage(const CObjItem* source) {
    const CDibObject* drawable = source ? source->GetObject() : nullptr;
    BITMAPINFOHEADER* image = drawable ? drawable->GetBitmap() : nullptr;
    // A top-down DIB has a negative height, so the height test rejects it along with empty images.
    // Renderers can then use both sides directly as positive sizes.
    if (!image || image->biBitCount != 32 || image->biCompression != BI_RGB || image->biWidth < 1 ||
        image->biHeight < 1)
        return nullptr;
    return image;
}

void MoveImageElementToItem(CObjItem& item) {
    if (CImageElement* element = ImageContent(item)) {
        element->GetFrame().m_dOriginX = item.m_nX;
        element->GetFrame().m_dOriginY = item.m_nY;
    }
}
