// JPEG files through libjpeg-turbo. Loading gives a 24-bit DIB (greyscale and CMYK converted);
// saving takes the quality from the pack's option word (1..100; 0 means 90) and writes any
// depth, alpha dropped.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

constexpr int kDefaultJpegQuality = 90;

QELRESULT LoadJpeg(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
QELRESULT SaveJpeg(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                   CProgressReporter& progress);

} // namespace QelImageIO
