// TIFF files through libtiff. Loading reads the first image, and only its directory (the chain
// of the others is never followed), whether the load asks for all images or the first alone:
// 8-bit RGB(A) strips and palette images directly, everything else through libtiff's RGBA reader.
// Saving writes LZW strips: palette images as palette TIFFs, 32-bit images as RGB with unassociated
// alpha, others as RGB.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

QELRESULT LoadTiff(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
QELRESULT SaveTiff(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                   CProgressReporter& progress);

} // namespace QelImageIO
