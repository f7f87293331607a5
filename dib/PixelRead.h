// The frame kit's pixel read: the 8-bit red, green and blue of one pixel of a packed DIB row.
#pragma once

#include "platform/WinTypes.h"

// Pixel x of a row of 1, 4, 8, 16 (5-5-5), 24 or 32 bits. Rows of 8 bits or fewer hold palette
// indexes, most significant bits first; an index at or beyond paletteCount reads as black.
// 5-bit fields are widened by shifting, without repeating their high bits. False, with black,
// for any other bit count.
bool GetPixelRGB(const BYTE* row, int x, int bitCount, const RGBQUAD* palette, int paletteCount,
                 BYTE& red, BYTE& green, BYTE& blue);
