/*
 * Builds the picture by copying whole rows, each destination row taking a source row a few places
 * away; the distance follows a sine whose phase makes one full turn as progress goes from 0 to 1.
 */
#include "effects/transforms/WaveEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace QelImgEffectLib {

CWaveEffect::CWaveEffect(int amplitude) : m_amplitude(amplitude) {}
CWaveEffect::CWaveEffect(const CWaveEffect&) = default;
CWaveEffect& CWaveEffect::operator=(const CWaveEffect&) = default;
CWaveEffect::~CWaveEffect() = default;

void CWaveEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                           double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int H = s.height;
    const double phase = 2 * std::numbers::pi * progress;
    for (int i = 0; i < H; ++i) {
        const double shift =
            5.0 * (double(m_amplitude) + i) * std::sin(phase + 5.0 * (H - i) / (i + 1)) / H;
        // Shifts beyond the image leave the row as it is; the cut keeps the conversion defined.
        const double cut = std::isfinite(shift) ? std::clamp(shift, -4.0 * H, 4.0 * H) : 0.0;
        // With H 100, amplitude 20 and row 80 the swing is 5 rows: a sine of 1 takes source row
        // 75, a sine of -1 row 85.
        const int64_t f = int64_t(std::trunc(cut));
        int64_t g = i < f ? i : i - f;
        if (g < 0)
            g = i;
        // A source row past the end is not copied, so dst keeps what it held there.
        if (g < H)
            std::memcpy(d.Row(i), s.Row(int(g)), s.stride);
    }
}

} // namespace QelImgEffectLib
