// Photoshop PSD images: the flattened composite only (layers are skipped), 8 bits per channel,
// RGB with an optional alpha channel, greyscale with an optional alpha channel, or indexed;
// raw or PackBits rows. Composite colour under partial alpha is stored matted with white, as
// Photoshop writes it: the decoder removes the matte and the encoder applies it.
#pragma once

#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

FormatResult DecodePsd(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits = {});

// Writes version 1, 8-bit RGB (plus alpha when the image has alpha), no layers; PackBits rows
// when rle is set.
FormatResult EncodePsd(const RasterImage& image, bool rle, std::vector<BYTE>& out);

} // namespace QelFormats
