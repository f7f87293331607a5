// Palette of at most a given number of colours for the colours of a histogram.
//
// When the histogram holds its colours exactly and they fit, the palette is those colours: flat
// banners and text keep their exact colours. Otherwise:
// 1. Variance-minimising median cut over the histogram entries (each at its mean colour, weighted
//    by its pixel count): the box with the largest weighted squared error is split, along its
//    channel of largest weighted variance, at the cut that leaves the smallest total squared
//    error of the two halves; until there are enough boxes or none can be split.
// 2. A few k-means passes: every entry moves to its nearest palette colour, every colour to the
//    weighted mean of its entries. This settles the colours of smooth gradients evenly along the
//    gradient and pulls colours onto heavily used ones (flat areas, text).
// 3. Colours rounded to 8 bits; duplicates removed.
#pragma once

#include "qel/transform/quantize/ColorHistogram.h"

#include <cstdint>
#include <vector>

namespace QelQuantize {

// Colours as 0x00RRGGBB; deterministic for a given histogram.
std::vector<uint32_t> BuildPalette(const CColorHistogram& histogram, int maxColors);

} // namespace QelQuantize
