// The opaque bounds of a transparency mask.
#pragma once

#include "platform/WinTypes.h"

// Bounds of the opaque (0) bits of a 1-bit mask: the first column and row holding an opaque
// pixel, and the number of wholly transparent columns at the right and rows at the bottom. With
// no opaque pixel, left is the width, top the height and both margins 0. FALSE, with all four
// 0, when mask is not a 1-bit image.
BOOL CaclOpaqueBoundary(const BITMAPINFOHEADER* mask, int& left, int& top, int& rightMargin,
                        int& bottomMargin);
