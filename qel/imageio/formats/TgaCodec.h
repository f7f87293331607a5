// Truevision TGA images: colour-mapped (8-bit indices into 15, 16, 24 or 32-bit maps),
// true-colour (15, 16, 24, 32 bits) and grey (8 bits), raw or run-length, any origin corner.
#pragma once

#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

FormatResult DecodeTga(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits = {});

// Writes 32 bits with 8 alpha bits when the image has alpha, else 24 bits; rows bottom-up;
// run-length packets (never crossing a row) when rle is set.
FormatResult EncodeTga(const RasterImage& image, bool rle, std::vector<BYTE>& out);

} // namespace QelFormats
