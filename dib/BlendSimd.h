// Vector forms of the blend row kernels, one per x86-64 instruction set: whole groups of pixels
// at a time, leaving the last few pixels of a row to the caller.
#pragma once

#include "platform/WinTypes.h"

namespace dibblend {

// Each blends the longest prefix of whole groups and returns how many pixels that was; they
// exist only where the instruction set is (x86-64), and the caller checks the processor first.
int BlendGroupsSse2(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx);
int BlendGroupsAvx2(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx);
int BlendGroupsAvx512(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx);

} // namespace dibblend
