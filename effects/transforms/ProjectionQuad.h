// Library-internal helpers of the perspective effects. Not exported.
#pragma once

#include <algorithm>
#include <cmath>

namespace QelImgEffectLib::detail {

// The eye distance of the gate: a door swings only away from the viewer, so 300 pixels serve.
constexpr double kGateEyeDistance = 300.0;

// Eye distance for effects that bring an edge or corner towards the viewer by up to the half
// diagonal: 300 pixels, or twice the larger half-size when that is more, so the projection's
// denominator stays positive and a large image is never turned inside out.
inline double EyeDistance(double hw, double hh) {
    return std::max(300.0, 2 * std::max(hw, hh));
}

// Scale towards the image centre of a point at depth z (positive away from the viewer).
inline double EyeScale(double eye, double z) {
    const double den = z + eye;
    return std::fabs(den) < 5e-12 ? 0.0 : eye / den;
}

} // namespace QelImgEffectLib::detail
