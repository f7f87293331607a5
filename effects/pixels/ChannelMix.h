// Library-internal: the blend floor(cap((1 - p) x from + p x to) + 0.5) of two channel values.
// The two products come from tables of the 256 values, so a channel costs an addition and the
// rounding. Not exported.
#pragma once

#include <algorithm>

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

} // namespace QelImgEffectLib::detail
