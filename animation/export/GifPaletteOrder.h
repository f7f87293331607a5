// The order of the one palette of a GIF export. Which colour gets which index changes no pixel,
// but an image is coded with the fewest bits that hold the largest index it uses, so the images
// written after the first gain when their few colours come first.
#pragma once

#include "animation/export/GifFrameEntry.h"

#include <cstdint>
#include <vector>

// Colours one image after the first will likely be written with: the indices it uses and its
// weight (how many pixels it codes).
struct GifColourUse {
    std::vector<int> indices; // distinct, most used first
    uint64_t weight = 0;
};

// The new order of leafs palette entries: order[k] is the old index that becomes index k. The
// colours of the uses with the fewest colours come first, so that as many uses as possible fit
// in few bits; the colours of no use keep their order after them.
std::vector<int> ChangeFirstPaletteOrder(const std::vector<GifColourUse>& uses, int leafs);

// Reorders the palette shared by the entries (palette images with leafs colours; indices from
// leafs on, such as the transparent one, stay) for the areas that change from each entry to the
// next and can be written without transparency. Every pixel keeps its colour.
void OrderGifPalette(std::vector<GifFrameEntry>& entries, int leafs);
