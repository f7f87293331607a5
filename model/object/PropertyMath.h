// The numbers the property bars show and accept, worked out without overflow or division by
// zero: rounding to the integers the edits hold, the other side of a size kept in proportion and
// the percentages a scale may take.
#pragma once

#include "model/limits/DocLimits.h"

#include <cstdint>
#include <optional>

namespace PropertyMath {

// Item positions and outline points the bars accept, either way from 0: what a project file's
// outline may span.
constexpr int32_t kMaxPosition = int32_t(DocLimits::kMaxOutlineSide);
// Object sides in pixels, as the size edits take them.
constexpr int kMinSide = 1;
constexpr int kMaxSide = 2000;

// The integer nearest below v, held within the int range; 0 for NaN.
int FloorToInt(double v);
// floor(v + 0.5) within the int range.
int RoundToInt(double v);
// A fraction as a field of whole percents shows it: cut to a whole percent, except that one
// within rounding noise of a whole percent is that percent (29 % typed is held as 0.29, and
// 0.29 x 100 is 28.999... in binary).
int WholePercent(double fraction);
// The rotation as the rotate edit shows it: floor(r + 0.5) taken into 0..359.
int ShownRotation(double degrees);

// The other side of a `from` x `to` box whose first side becomes `side`, in proportion: side x
// to / from rounded to the nearest pixel, within [low, high], so that a square stays square.
// None when `from` is under one pixel: there is no proportion to keep.
std::optional<int> KeepRatioSide(int side, double from, double to, int low, int high);

// The percentages of a natural size that give kMinSide to kMaxSide pixels, each rounded to two
// decimals first: minimum = ceil(1 / size), maximum = floor(2000 / size), never under 1. None
// when the size is under one pixel.
struct SPercentRange {
    int minimum = 1;
    int maximum = 1;
};
std::optional<SPercentRange> PercentRange(double naturalSize);

} // namespace PropertyMath
