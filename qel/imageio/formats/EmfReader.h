// Enhanced metafiles (EMF) played into a transparent picture: polygons, polylines,
// poly-polygons and Bezier curves (32 and 16-bit points), lines, rectangles, rounded rectangles,
// ellipses, path brackets (begin, end, close, fill, stroke), solid pens and brushes with the
// stock objects, device-independent bitmaps (BitBlt, StretchBlt, StretchDIBits), map modes,
// window, viewport and world transforms, saved states. Other records are skipped; records that
// stop before the end record make the file malformed.
#pragma once

#include "qel/imageio/formats/MetaPicture.h"

namespace QelFormats {

// The picture is the header's frame at 96 dpi, or its bounds in device pixels when the frame is
// empty.
FormatResult DecodeEmf(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits = {});
// The same, keeping only the part of the picture the drawing covers.
FormatResult PlayEmf(const BYTE* data, size_t size, MetaPicture& picture,
                     const DecodeLimits& limits = {});

} // namespace QelFormats
