// Branch-free approximations for the per-pixel loops, so the compiler can vectorise them.
#pragma once

#include <cmath>
#include <numbers>

// atan2(y, x) in radians within 1e-5 of the exact value; 0 at the origin.
inline float QelFastAtan2(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float hi = ax > ay ? ax : ay;
    const float lo = ax > ay ? ay : ax;
    const float z = hi > 0 ? lo / hi : 0.0f;
    const float s = z * z;
    // Minimax polynomial for atan on [0, 1].
    float r = z * (0.9998660f +
                   s * (-0.3302995f + s * (0.1801410f + s * (-0.0851330f + s * 0.0208351f))));
    r = ay > ax ? std::numbers::pi_v<float> / 2 - r : r;
    r = x < 0 ? std::numbers::pi_v<float> - r : r;
    return y < 0 ? -r : r;
}
