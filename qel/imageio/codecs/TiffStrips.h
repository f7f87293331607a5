// The first directory of a TIFF held in memory, checked before libtiff reads it: libtiff makes
// its tables of strip (or tile) offsets as long as the image's size asks, however few the file
// lists.
#pragma once

#include "qel/imageio/QelResult.h"

#include <cstddef>

namespace QelImageIO {

// QEL_E_BADFORMAT when the first directory lists fewer strip or tile offsets than its image's
// height and rows per strip (or size and tile size), samples and planar configuration make;
// QEL_OK otherwise, and for a directory this walk does not read, which libtiff then judges.
QELRESULT CheckTiffStripList(const BYTE* data, size_t size);

} // namespace QelImageIO
