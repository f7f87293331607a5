// Windows metafiles (WMF), with or without the placeable header, played into a transparent
// picture: polygons, polylines, poly-polygons, lines, rectangles, rounded rectangles, ellipses,
// solid pens and brushes, device-independent bitmaps, window and viewport mapping, saved states.
// Other records (text, regions, clipping, raster operations but copy) are skipped; records that
// stop before the end record make the file malformed.
#pragma once

#include "qel/imageio/formats/MetaPicture.h"

namespace QelFormats {

// The picture is the placeable header's box at 96 dpi; without that header, the first window
// extent in logical units (at most 2000 pixels a side, scaled down to fit).
FormatResult DecodeWmf(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits = {});
// The same, keeping only the part of the picture the drawing covers.
FormatResult PlayWmf(const BYTE* data, size_t size, MetaPicture& picture,
                     const DecodeLimits& limits = {});

} // namespace QelFormats
