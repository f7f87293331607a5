// Stretching a whole bitmap to a new size through the vector library's image transform.
#pragma once

#include "platform/WinTypes.h"

// A new width x height 32-bit DIB of the source stretched over it, resampled by mode; null for a
// source that is not a bottom-up 32-bit DIB, a size of 0 or less, or no memory.
BITMAPINFOHEADER* StretchDib(const BITMAPINFOHEADER* source, int width, int height, int mode);
