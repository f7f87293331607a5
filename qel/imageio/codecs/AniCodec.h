// Animated cursors (RIFF "ACON"): our own reader and writer. Loading gives one block per step of
// the animation (its sequence, or the frames in order) with the step's rate as its delay in
// 1/100 s; saving writes each block of the chain as a cursor frame with its hot spot (left,
// top) and its delay as the frame's rate.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

QELRESULT LoadAni(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
QELRESULT SaveAni(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress);

// Rates are counted in jiffies (1/60 s).
DWORD JiffiesToDelay(DWORD jiffies);
DWORD DelayToJiffies(DWORD delay);

} // namespace QelImageIO
