// BMP and DIB files: our own reader (core and info headers up to version 5, 1 to 32 bits,
// bit fields, RLE4 and RLE8) and writer.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

QELRESULT LoadBmp(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
// Writes the pack's colour image at its own depth; 32 bits with transparency get a version 4
// header naming the alpha mask.
QELRESULT SaveBmp(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress);

} // namespace QelImageIO
