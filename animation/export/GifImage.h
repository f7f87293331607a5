// A frame image of the GIF export: a palette image, its mask (1 bit, bit 1 = transparent) or
// null, and its position on the banner. Owns both DIBs.
#pragma once

#include "dib/DibHelpers.h"

struct GifImage {
    DibPtr colour;
    DibPtr mask;
    LONG x = 0;
    LONG y = 0;

    bool IsEmpty() const { return !colour; }
    void Free() {
        colour.reset();
        mask.reset();
        x = y = 0;
    }
};

// Copies of both DIBs at the same position; empty when a copy fails.
GifImage CopyGifImage(const GifImage& image);
