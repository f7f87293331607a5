// The chunks of a PNG held in memory, checked before libpng reads them: libpng allocates and
// zeroes a chunk's claimed length before it finds the data missing.
#pragma once

#include "qel/imageio/QelResult.h"

#include <cstddef>
#include <cstdint>

namespace QelImageIO {

// Walks the chunks that libpng reads when it decodes the image: those before the image data and
// the image data's own, up to the end marker or the first chunk after the image data (whose
// body libpng never reads). QEL_E_BADFORMAT when such a chunk's data runs past the end of the
// bytes or its length passes what the format allows; QEL_E_TOOLARGE when a chunk other than
// image data is longer than maxChunk. imageDataBytes: the bytes of the image data chunks.
QELRESULT WalkPngChunks(const BYTE* data, size_t size, uint64_t maxChunk, uint64_t& imageDataBytes);

} // namespace QelImageIO
