/*
 * Turns floating-point sizes, angles and fractions into the bounded integers an edit field holds.
 * The conversions all end in FloorToInt, which deals with NaN and overflow for the rest. A size
 * too small to divide by yields no value instead of a number.
 */
#include "model/object/PropertyMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace PropertyMath {

int FloorToInt(double v) {
    if (std::isnan(v))
        return 0;
    const double floored = std::floor(v);
    // Limits are tested while still in double, since casting an out-of-range value to int is
    // undefined.
    if (floored <= double(INT_MIN))
        return INT_MIN;
    if (floored >= double(INT_MAX))
        return INT_MAX;
    return int(floored);
}

int RoundToInt(double v) {
    return FloorToInt(v + 0.5);
}

int WholePercent(double fraction) {
    const double percent = fraction * 100;
    const int nearest = RoundToInt(percent);
    return std::fabs(percent - nearest) <= 1e-9 ? nearest : FloorToInt(percent);
}

int ShownRotation(double degrees) {
    // The remainder keeps the sign: -90 stays -90 and becomes 270 below, while 359.6 rounds to 360
    // and shows as 0.
    const int shown = RoundToInt(degrees) % 360;
    return shown < 0 ? shown + 360 : shown;
}

std::optional<int> KeepRatioSide(int side, double from, double to, int low, int high) {
    // Written as a negated test so that NaN is turned down too.
    if (!(std::fabs(from) >= 1.0) || !std::isfinite(to))
        return std::nullopt;
    // Multiplied first: 58 / 50 x 50 is 57.999... in floating point, 58 x 50 / 50 is 58.
    return std::clamp(RoundToInt(side * to / from), low, high);
}

namespace {

// A percentage of the size rounded to two decimals.
double Percent(double pixels, double size) {
    return std::floor(pixels / size * 10000 + 0.5) * 0.01;
}

} // namespace

std::optional<SPercentRange> PercentRange(double naturalSize) {
    if (!(std::fabs(naturalSize) >= 1.0) || !std::isfinite(naturalSize))
        return std::nullopt;
    const double size = std::fabs(naturalSize);
    SPercentRange range;
    // A size of 30 gives 3.33 and 6666.67, hence 4 to 6666.
    range.minimum = std::max(1, FloorToInt(std::ceil(Percent(kMinSide, size))));
    range.maximum = std::max(range.minimum, FloorToInt(Percent(kMaxSide, size)));
    return range;
}

} // namespace PropertyMath
