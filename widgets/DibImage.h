// Packed DIBs and QImage: the model's 32-bit images shown by the widgets, and the bitmaps that
// cross the system clipboard.
#pragma once

#include "platform/WinTypes.h"

#include <QImage>

#include <vector>

// A copy of a 32-bit packed DIB (blue, green, red, alpha) as an ARGB image; a null image for
// anything else.
QImage ImageFromDib32(const BITMAPINFOHEADER* dib);
// The image as the bytes of a packed 32-bit bottom-up DIB (BI_RGB, blue, green, red, alpha);
// empty for a null image.
std::vector<BYTE> PackedDib32FromImage(const QImage& image);
// The image held by the bytes of a packed DIB of any depth the clipboard offers (every alpha
// 255); a null image when the block is malformed.
QImage ImageFromPackedDib(const std::vector<BYTE>& bytes);
