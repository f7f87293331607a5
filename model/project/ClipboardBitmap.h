// Bitmaps pasted from other programs: a packed DIB from the clipboard, checked against its
// block, becomes an image object.
#pragma once

#include "dib/DibHelpers.h"
#include "model/limits/DocLimits.h"

#include <cstddef>

class CObjItem;

// A new 32-bit bottom-up image with every alpha 255 from a packed DIB of 1, 4, 8, 16, 24 or 32
// bits (BI_RGB, or BI_BITFIELDS at 16 and 32 bits), top-down or bottom-up, with a header of
// 40 bytes or one of the longer kinds. Null when the block is malformed: a header or colour
// table that does not fit, a count of colours beyond what the depth holds, another
// compression, a side below 1, or rows that the block does not hold; null too, before anything
// is allocated, for a picture beyond the document's limits, which then goes to *limit (kNone
// otherwise).
DibPtr ConvertClipboardDib(const BYTE* data, size_t size, ELimit* limit = nullptr);

// A new item (count 0) at (0, 0) showing the image as an image object: a drawable of kind 3
// named with the next default image name, whose image element takes the image over with its
// frame at (0, 0).
CObjItem* NewPastedImageItem(DibPtr image);
