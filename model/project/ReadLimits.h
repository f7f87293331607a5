// What the project and clipboard readers accept of the numbers that drive allocations and
// loops: the editor's ranges, which values from a file are clamped to. The sizes of objects,
// pictures and frame counts are the document's limits (model/limits/DocLimits.h).
#pragma once

#include <algorithm>
#include <cstdint>

namespace ReadLimits {

// Banner sides (the banner size bar's range).
constexpr int32_t kMinBannerSide = 1;
constexpr int32_t kMaxBannerSide = 2000;
// Shadow and glow (the shadow bar's ranges).
constexpr int32_t kMaxShadowSize = 25;
constexpr int32_t kMaxShadowSpread = 100;
constexpr int32_t kMaxShadowDistance = 2000;
// Item transparency, 0 opaque .. 255 invisible.
constexpr int32_t kMaxTransparency = 255;
// Bevel width (the bevel bar's range).
constexpr int32_t kMinBevelWidth = 2;
constexpr int32_t kMaxBevelWidth = 10;
// Stroke width (the stroke bar's range).
constexpr double kMaxStrokeWidth = 100.0;
// GIF export settings the exports loop over.
constexpr int32_t kMinColours = 2;
constexpr int32_t kMaxColours = 256;
constexpr int32_t kMaxIntensity = 100;
constexpr int32_t kMinJpegQuality = 1;
constexpr int32_t kMaxJpegQuality = 100;

inline int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return std::clamp(value, low, high);
}

} // namespace ReadLimits
