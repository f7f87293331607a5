// Private per-pixel operators on 32-bit straight-alpha pixels (blue low byte, alpha high byte).
// cover is the anti-aliased coverage, 0..255.
#pragma once

#include <cstdint>

namespace QelVecLib::detail {

inline unsigned Chan(uint32_t p, int i) {
    return (p >> (8 * i)) & 0xFF;
}
inline unsigned Alpha(uint32_t p) {
    return p >> 24;
}
// x / 255 rounded, for x in 0..65025.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// First paint into a fresh transparent image: the source colour with its alpha scaled by cover.
inline uint32_t FirstPaint(uint32_t s, unsigned cover) {
    if (cover == 255)
        return s;
    return (s & 0x00FFFFFF) | (Div255(Alpha(s) * cover) << 24);
}

// Weighted sum of two pixels' colours (weights of at most 255 x 255, not both 0); the alpha
// is handed in.
inline uint32_t Weigh(uint32_t a, unsigned wa, uint32_t b, unsigned wb, unsigned alpha) {
    const unsigned total = wa + wb;
    const unsigned half = total / 2;
    uint32_t out = alpha << 24;
    for (int i = 0; i < 3; ++i) {
        const uint64_t sum = uint64_t(Chan(a, i)) * wa + uint64_t(Chan(b, i)) * wb + half;
        out |= static_cast<uint32_t>(sum / total) << (8 * i);
    }
    return out;
}

// Straight per-channel interpolation from d (t = 0) to s (t = 255), alpha included.
inline uint32_t Lerp(uint32_t d, uint32_t s, unsigned t) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= Div255(Chan(s, i) * t + Chan(d, i) * (255 - t)) << (8 * i);
    return out;
}

// The over operator: s with its alpha scaled by cover, composited over d (straight alpha).
inline uint32_t Over(uint32_t d, uint32_t s, unsigned cover) {
    const unsigned sa = cover == 255 ? Alpha(s) : Div255(Alpha(s) * cover);
    if (sa == 0)
        return d;
    if (sa == 255)
        return s | 0xFF000000u;
    const unsigned da = Alpha(d);
    if (da == 0)
        return (s & 0x00FFFFFF) | (sa << 24);
    if (da == 255)
        return Lerp(d, s | 0xFF000000u, sa);
    const unsigned ws = sa * 255;
    const unsigned wd = da * (255 - sa);
    return Weigh(s, ws, d, wd, (ws + wd + 127) / 255);
}

// Replaces d by s in proportion to cover; colours are weighted by their alphas, so a
// transparent side lends no colour (equal alphas give the plain per-channel interpolation).
inline uint32_t Mix(uint32_t d, uint32_t s, unsigned cover) {
    if (cover == 255)
        return s;
    if (cover == 0)
        return d;
    const unsigned ws = Alpha(s) * cover;
    const unsigned wd = Alpha(d) * (255 - cover);
    if (Alpha(s) == Alpha(d) || ws + wd == 0)
        return Lerp(d, s, cover);
    return Weigh(s, ws, d, wd, (ws + wd + 127) / 255);
}

} // namespace QelVecLib::detail
