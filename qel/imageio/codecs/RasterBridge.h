// Joins the small-format codecs of formats/ (which work on RasterImage) to the pack: decoded
// images become 24-bit DIBs, or 32-bit ones when they carry alpha; DIBs to write become
// RasterImages.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"
#include "qel/imageio/formats/RasterImage.h"

#include <vector>

namespace QelImageIO {

using RasterDecoder = QelFormats::FormatResult (*)(const BYTE*, size_t, QelFormats::RasterImage&,
                                                   const QelFormats::DecodeLimits&);

QELRESULT LoadThroughRaster(RasterDecoder decode, const BYTE* data, size_t size,
                            CQelImageInfoPack& pack, CLoadContext& ctx);
// The pack's colour image as a RasterImage; hasAlpha when a 32-bit image is not fully opaque.
QELRESULT RasterFromPack(const CQelImageInfoPack& pack, QelFormats::RasterImage& image,
                         CProgressReporter& progress);
QELRESULT ToQelResult(QelFormats::FormatResult result);

} // namespace QelImageIO
