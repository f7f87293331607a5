// Packed DIBs and QImage: the model's 32-bit images shown by the widgets, and the bitmaps that
// cross the system clipboard.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

#include <QImage>

#include <vector>

// A copy of a 32-bit packed DIB (blue, green, red, alpha) as an ARGB image; a null image for
// anything else.
QImage ImageFromDib32(const BITMAPINFOHEADER* dib);
// A 32-bit packed DIB of the image with its alpha (straight, as the DIBs keep it); null for a null
// image or when no DIB could be made.
DibPtr Dib32FromImage(const QImage& image);
// The image as the bytes of a packed 32-bit bottom-up DIB (BI_RGB, blue, green, red, alpha);
// empty for a null image.
std::vector<BYTE> PackedDib32FromImage(const QImage& image);
// The image held by the bytes of a packed DIB of any depth the clipboard offers (every alpha
// 255); a null image when the block is malformed.
QImage ImageFromPackedDib(const std::vector<BYTE>& bytes);
