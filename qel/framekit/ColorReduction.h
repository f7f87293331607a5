// Palette images from true-colour frames: by a given colour map, or by quantising.
#pragma once

#include "dib/DibHelpers.h"

#include <unordered_map>

class CQelObjProgress;

// Palette index of each colour, the colour as 0x00RRGGBB.
using CColorIndexMap = std::unordered_map<DWORD, int>;

// New palette image of a 24-bit DIB whose every pixel takes the map's index for its colour. The
// depth is the smallest of 1, 4 and 8 bits that holds the largest index; the palette has one
// entry per index up to it (black where no colour names an index); an image without pixels gives
// an empty image with that palette. Null when a pixel's colour
// is not in the map, an index lies outside 0..255, the image is not 24 bits or memory runs out.
DibPtr Convert24BitsDIBToLowerBitsDIB(const BITMAPINFOHEADER* dib, const CColorIndexMap& map);

// New image of bits (1, 4 or 8) per pixel with a palette of at most colours entries (clamped to
// what the depth holds) built by the colour quantiser, every pixel mapped to its nearest palette
// colour without dithering. The source may have any frame depth. flag is not used. Null for
// another depth, an unusable image or a failed allocation. The quantiser's colour count
// (CQelQColorQuantizer::m_nLeafs) is left as it was.
DibPtr ReduceColorQuantity(const BITMAPINFOHEADER* dib, int bits, int colours,
                           CQelObjProgress* progress, int flag);
