// Thumbnails of the preset objects bar: preset items drawn over a checkerboard, and the built-in
// backgrounds scaled to a strip.
#pragma once

#include "dib/DibHelpers.h"

#include <string>

class CObjItem;

// A new width x height 32-bit picture of the preset: the transparency checkerboard of 8-pixel
// cells (FillDibTransparencyCheckerboard), and over it the item's element rendered and drawn
// centred with its shadow and transparency. A preset that would not fit whole, shadow or glow
// included, is scaled down (filter mode 5) until it does, so that no thumbnail cuts it off. Null
// when the element renders nothing or memory runs out. The item's drawable holds no bitmap
// afterwards; the colour bytes carry the picture, the alpha bytes are 0.
DibPtr RenderPresetThumbnail(CObjItem& item, int width, int height);

// The built-in background `id` of the pack as a 32-bit width x height picture, converted to 32
// bits and scaled (filter mode 5) only where it is not so already. Null when it cannot be loaded,
// converted or scaled.
DibPtr LoadBackgroundThumbnail(const std::string& packName, int32_t id, int width, int height);
