#include "model/gallery/PresetThumbnails.h"

#include "dib/Compositing.h"
#include "model/element/ElementBase.h"
#include "model/element/StretchDib.h"
#include "model/image/ResourceImages.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The room one side of a picture `size` long leaves its shadow when both are centred as drawn:
// the part of a shadow `shadowSize` long at `offset` from the picture that lies beyond it.
int32_t Overhang(int32_t size, int32_t offset, int32_t shadowSize) {
    return std::max({0, -offset, offset + shadowSize - size});
}

// Scales the drawable's image down so that, centred in width x height, neither it nor its
// shadow (rebuilt from the scaled image, as large around it as before) lies outside.
void FitPreset(CDibObject& object, int width, int height) {
    const BITMAPINFOHEADER* shadow = object.GetShadowBitmap();
    const int32_t w = object.GetWidth(), h = object.GetHeight();
    const int32_t aroundX = shadow ? 2 * Overhang(w, object.m_nShadowOffsetX, shadow->biWidth) : 0;
    const int32_t aroundY =
        shadow ? 2 * Overhang(h, object.m_nShadowOffsetY, std::abs(shadow->biHeight)) : 0;
    if (w + aroundX <= width && h + aroundY <= height)
        return;
    const double scale = std::min(double(width - aroundX) / w, double(height - aroundY) / h);
    const int32_t fitW = std::max(1, int32_t(w * scale)), fitH = std::max(1, int32_t(h * scale));
    if (BITMAPINFOHEADER* scaled = StretchDib(object.GetBitmap(), fitW, fitH, 5))
        object.SetBitmap(scaled, TRUE);
}

} // namespace

DibPtr RenderPresetThumbnail(CObjItem& item, int width, int height) {
    CDibObject* object = item.GetObject();
    CElementBase* element = object ? object->GetContent() : nullptr;
    if (!element)
        return nullptr;
    DibPtr thumbnail(CreateTransparentDib(width, height));
    if (!thumbnail)
        return nullptr;
    FillDibTransparencyCheckerboard(thumbnail.get(), 0, 0);
    BITMAPINFOHEADER* rendered = element->Render();
    if (!rendered)
        return nullptr;
    // The drawable owns the image from here on (unless it is the element's own).
    object->SetBitmap(rendered, TRUE);
    FitPreset(*object, width, height);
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
