// Cutting a rectangle out of a frame image and its mask.
#pragma once

#include "dib/DibHelpers.h"

// New images holding the part of colour (1, 4, 8, 24 or 32 bits, palette kept) and of its mask
// that lies inside region, clipped to the image. The mask may be null; then outMask is null.
// FALSE, outputs null, when the clipped region is empty, the mask does not match the image in
// size or an allocation fails.
BOOL CropFrame(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, const RECT& region,
               DibPtr& outColour, DibPtr& outMask);
