// One frame of a GIF export while it is prepared: its flattened image (24 bits at first, the
// palette image after quantising), the transparency mask and its place on the banner.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

class CAnimFrame;

struct GifFrameEntry {
    CAnimFrame* frame = nullptr; // the document's frame; no reference (the document keeps it)
    DibPtr colour;
    DibPtr mask; // 1 bit, bit 1 = transparent, palette entry 1 white; null when all opaque
    LONG x = 0;  // top-left corner on the banner
    LONG y = 0;
    WORD delay = 0;      // 1/100 s
    BYTE descriptor = 0; // the frame's image-descriptor byte
};
