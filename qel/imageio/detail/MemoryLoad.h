// The library's load from memory with the scope of images it reads: LoadImageFromMemory reads all
// of them; the first-image load only the first.
#pragma once

#include "qel/imageio/QelImageIOProgress.h"
#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelLoadBudget.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <cstddef>

namespace QelImageIO {

// LoadImageFromMemory, reading the images of the scope.
QELRESULT LoadFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                         CQelImageIOProgress* progress, CQelLoadBudget& budget, ELoadScope scope);

} // namespace QelImageIO
