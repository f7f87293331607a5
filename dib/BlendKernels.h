// Row kernels of the blends: count 32-bit source pixels over as many destination pixels, with
// the threshold applied to the source alpha. Shared by every blend family; the families differ
// only in which source pixels they line up.
#pragma once

#include "platform/WinTypes.h"

namespace dibblend {

// All four bytes weighted in 1/32768 steps, results even (see BlendDibMmx).
void BlendRowMmx(BYTE* dst, const BYTE* src, int count, int threshold);
// Colour weighted in 1/256 steps, destination alpha kept (see BlendDib).
void BlendRowPlain(BYTE* dst, const BYTE* src, int count, int threshold);

using RowKernel = void (*)(BYTE* dst, const BYTE* src, int count, int threshold);

} // namespace dibblend
