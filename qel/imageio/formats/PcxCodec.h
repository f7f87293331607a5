// PCX (ZSoft) images: 1, 2 and 4-bit palette images in one to four planes, 8-bit palette or
// grey images, 24-bit RGB and 32-bit RGBA in three or four planes; run-length or raw rows.
#pragma once

#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

FormatResult DecodePcx(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits = {});

// Writes version 5, 24 bits in three run-length planes; alpha is not kept.
FormatResult EncodePcx(const RasterImage& image, std::vector<BYTE>& out);

} // namespace QelFormats
