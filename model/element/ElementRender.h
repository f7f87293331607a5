// Pixel arithmetic the element renders share: rounding banner coordinates to pixels, turning an
// extent into an image side, the grey height field of the bevel pass and a path's emptiness.
#pragma once

#include "platform/WinTypes.h"
#include "qel/vector/QelVectorRender.h"

#include <cstdint>

// floor(v + 0.5) as a pixel coordinate; coordinates of damaged outlines are clamped so the
// conversion stays defined.
LONG RoundToPixel(double v);

// The side of an image covering the extent: floor(|extent| + 0.5). FALSE when that is 0, not
// finite or beyond what a DIB side can hold.
bool ToImageSide(double extent, int& side);

// New 8-bit DIB with the grey palette (entry i = (i, i, i)) and every pixel 0; null when a side
// is 0 or less, too large, or the allocation fails.
BITMAPINFOHEADER* CreateGreyMask(int64_t width, int64_t height);

// True when the path holds at least one vertex command.
bool HasVertices(const QelVecLib::CQelPathStorage& path);
