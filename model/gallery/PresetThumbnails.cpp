#include "model/gallery/PresetThumbnails.h"

#include "dib/Compositing.h"
#include "model/element/ElementBase.h"
#include "model/element/StretchDib.h"
#include "model/image/ResourceImages.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

DibPtr RenderPresetThumbnail(CObjItem& item, int width, int height) {
    CDibObject* object = item.GetObject();
    CElementBase* element = object ? object->GetContent() : nullptr;
    if (!element)
        return nullptr;
    DibPtr thumbnail(CreateTransparentDib(width, height));
    if (!thumbnail)
        return nullptr;
    FillDibCheckerboard(thumbnail.get(), 255, 255, 255, 212, 212, 212, 0, 0);
    BITMAPINFOHEADER* rendered = element->Render();
    if (!rendered)
        return nullptr;
    // The drawable owns the image from here on (unless it is the element's own).
    object->SetBitmap(rendered, TRUE);
    item.m_nX = (width - object->GetWidth()) / 2;
    item.m_nY = (height - object->GetHeight()) / 2;
    item.Draw(thumbnail.get(), POINT{0, 0}, 1);
    object->SetBitmap(nullptr, TRUE);
    return thumbnail;
}

DibPtr LoadBackgroundThumbnail(const std::string& packName, int32_t id, int width, int height) {
    DibPtr image = LoadResourceImage(packName, id);
    if (image && image->biBitCount != 32)
        image.reset(ConvertTo32BitDib(image.get()));
    if (image && (image->biWidth != width || image->biHeight != height))
        image.reset(StretchDib(image.get(), width, height, 5));
    return image;
}
