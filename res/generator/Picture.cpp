/*
 * Draws soft discs into the floating-point picture and converts the finished picture to 8 bits per
 * channel.
 */
#include "res/generator/Picture.h"

namespace ResGen {

void Picture::Disc(float cx, float cy, float radius, Rgb c, float opacity, float softness,
                   bool wrap) {
    const float reach = radius + softness;
    for (int y = int(std::floor(cy - reach)); y <= int(std::ceil(cy + reach)); ++y)
        for (int x = int(std::floor(cx - reach)); x <= int(std::ceil(cx + reach)); ++x) {
            // Blend always wraps, so without this test a disc crossing an edge would reappear on
            // the opposite side.
            if (!wrap && (x < 0 || y < 0 || x >= m_w || y >= m_h))
                continue;
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // With radius 10 and softness 2, coverage is full up to 8, half at 10 and nothing from
            // 12.
            const float t = 1 - Smooth(radius - softness, radius + softness, d);
            if (t > 0)
                Blend(x, y, c, t * opacity);
        }
}

DibPtr Picture::ToDib() const {
    DibPtr dib(CreateDibImage(m_w, m_h, 24, 0));
    // A failed creation returns the empty pointer, so callers must check.
    if (!dib)
        return dib;
    for (int y = 0; y < m_h; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < m_w; ++x) {
            const Rgb& p = At(x, y);
            // Bytes go blue, green, red; clamping first keeps over-bright values from wrapping
            // round.
            row[3 * x] = static_cast<BYTE>(std::lround(Clamp01(p.b) * 255));
            row[3 * x + 1] = static_cast<BYTE>(std::lround(Clamp01(p.g) * 255));
            row[3 * x + 2] = static_cast<BYTE>(std::lround(Clamp01(p.r) * 255));
        }
    }
    return dib;
}

} // namespace ResGen
