// Device-independent bitmaps embedded in metafile records, turned into opaque 32-bit packed
// DIBs for drawing: 1, 4 and 8-bit palette images, 16-bit (5-5-5 or bit fields), 24 and 32-bit,
// bottom-up or top-down. Compressed or palette-relative (DIB_PAL_COLORS) bitmaps are not played.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

// info: the BITMAPINFO (header, masks, colours); bits: the pixel rows. Null when the bitmap is
// malformed, unsupported, outside the limits or past the budget, which the lease counts it
// against.
DibPtr DecodeMetaDib(const BYTE* info, size_t infoSize, const BYTE* bits, size_t bitsSize,
                     const DecodeLimits& limits, CQelBudgetLease& lease);

// The same for a packed block (header, colours and rows in one run of bytes).
DibPtr DecodePackedMetaDib(const BYTE* block, size_t size, const DecodeLimits& limits,
                           CQelBudgetLease& lease);

} // namespace QelFormats
