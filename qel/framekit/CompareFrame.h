// Equality of two frame images.
#pragma once

#include "platform/WinTypes.h"

// TRUE when the two frames show the same picture: the same size, depth and palette, the same
// transparent pixels (a null mask counts as all opaque) and the same pixel values wherever they
// are opaque; what lies under transparent pixels is not compared. FALSE for unusable images.
BOOL CompareFrame(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                  const BITMAPINFOHEADER* colour2, const BITMAPINFOHEADER* mask2);
