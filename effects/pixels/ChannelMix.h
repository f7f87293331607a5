// Library-internal: the blend floor(cap((1 - p) x from + p x to) + 0.5) of two channel values.
// The two products come from tables of the 256 values, so a channel costs an addition and the
// rounding. Not exported.
#pragma once

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <array>

namespace QelImgEffectLib::detail {

class ChannelMix {
public:
    explicit ChannelMix(double progress) {
        for (int v = 0; v < 256; ++v) {
            m_from[v] = (1 - progress) * v;
            m_to[v] = progress * v;
        }
    }
    unsigned char operator()(int from, int to) const {
        // Cap at 255 as the blend does. Truncation is the floor for the positive values;
        // anything below (a progress outside 0..1, or NaN) gives 0 rather than wrapping.
        const double r = std::min(m_from[from] + m_to[to], 255.0) + 0.5;
        return static_cast<unsigned char>(r > 0 ? static_cast<int>(r) : 0);
    }

private:
    double m_from[256];
    double m_to[256];
};

// One step of an effect that blends from a per-pixel colour to the source: every pixel of dst
// becomes ChannelMix(progress)(from, source) per colour channel, with the source's alpha.
// from(in, out) gives the three channel values (blue, green, red) to start from, out being the
// destination pixel before the step. Nothing for images that are not 32-bit of one size.
template <class From>
void MixFromToSource(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress, From from) {
    Image32 d, s;
    if (!View32(dst, d) || !View32(src, s) || !SameSize(d, s))
        return;
    const ChannelMix mix(progress);
    const size_t pixels = size_t(s.width) * size_t(s.height);
    const unsigned char* in = s.bits;
    unsigned char* out = d.bits;
    for (size_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        const std::array<int, 3> start = from(in, out);
        for (int c = 0; c < 3; ++c)
            out[c] = mix(start[c], in[c]);
        out[3] = in[3];
    }
}

} // namespace QelImgEffectLib::detail
