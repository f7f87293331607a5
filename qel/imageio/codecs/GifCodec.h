// GIF files through giflib. Loading gives every image of the file as its own block: a palette
// DIB (1, 4 or 8 bits) of the frame's rectangle, the mask of its transparent index, its offset,
// delay and packed bytes; frames are not composited. A load of the first image only stops after
// the first frame and reads nothing after it. Saving writes a block chain with one global palette
// (local ones where a frame's palette differs) and the loop count of the export record.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

QELRESULT LoadGif(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
QELRESULT SaveGif(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress);

} // namespace QelImageIO
