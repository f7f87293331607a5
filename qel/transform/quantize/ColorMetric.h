// Colour distance of the quantiser: squared differences weighted 3, 4, 2 for red, green and
// blue, close to how strongly the eye tells each channel's steps apart, in integers.
#pragma once

#include <cstdint>

namespace QelQuantize {

constexpr int kWeightRed = 3, kWeightGreen = 4, kWeightBlue = 2;

inline int ColorDistance(int dr, int dg, int db) {
    return kWeightRed * dr * dr + kWeightGreen * dg * dg + kWeightBlue * db * db;
}

// Colours travel as 0x00RRGGBB.
constexpr uint32_t PackRgb(int r, int g, int b) {
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
constexpr int RedOf(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
constexpr int GreenOf(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(uint32_t c) {
    return int(c & 0xFF);
}

} // namespace QelQuantize
