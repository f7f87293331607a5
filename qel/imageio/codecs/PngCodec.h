// PNG files through libpng. Palette images without transparency load as palette DIBs; others
// as 24-bit DIBs, or 32-bit ones when the file has alpha or a transparency chunk. Saving keeps
// the DIB's depth: palette images stay palette images, 32-bit ones keep their alpha.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

QELRESULT LoadPng(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
QELRESULT SavePng(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress);

// The image of a PNG stream (the icon reader's PNG entries).
QELRESULT DecodePng(const BYTE* data, size_t size, CLoadContext& ctx, DibPtr& out);
// Whether the bytes start with the PNG signature.
bool IsPngSignature(const BYTE* data, size_t size);

} // namespace QelImageIO
