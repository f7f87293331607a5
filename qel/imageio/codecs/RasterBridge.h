// Joins the small-format codecs of formats/ (which work on RasterImage) to the pack: decoded
// images become 24-bit DIBs, or 32-bit ones when they carry alpha; DIBs to write become
// RasterImages. Their large buffers count against the load's budget.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"
#include "qel/imageio/formats/MetaPicture.h"
#include "qel/imageio/formats/RasterImage.h"

#include <vector>

namespace QelImageIO {

using RasterDecoder = QelFormats::FormatResult (*)(const BYTE*, size_t, QelFormats::RasterImage&,
                                                   const QelFormats::DecodeLimits&);

// The decoder's image, freed once copied into the DIB.
QELRESULT LoadThroughRaster(RasterDecoder decode, const BYTE* data, size_t size,
                            CQelImageInfoPack& pack, CLoadContext& ctx);
// A metafile's drawing becomes the 32-bit DIB, placed on a transparent one unless it covers the
// whole picture.
QELRESULT LoadMetafile(QelFormats::MetafilePlayer play, const BYTE* data, size_t size,
                       CQelImageInfoPack& pack, CLoadContext& ctx);
// The pack's colour image as a RasterImage; hasAlpha when a 32-bit image is not fully opaque.
QELRESULT RasterFromPack(const CQelImageInfoPack& pack, QelFormats::RasterImage& image,
                         CProgressReporter& progress);
QELRESULT ToQelResult(QelFormats::FormatResult result);

} // namespace QelImageIO
