/*
 * Moves both percentages towards 100 with the progress, then maps the colour bytes of dst through
 * a 256-entry table. Because dst is changed in place, steps add up unless it is reset to the
 * source before each one.
 */
#include "effects/pixels/BrightnessContrastEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cstdint>

namespace QelImgEffectLib {

CBrightnessContrastEffect::CBrightnessContrastEffect(int brightness, int contrast)
    : m_brightness(brightness), m_contrast(contrast) {}
CBrightnessContrastEffect::CBrightnessContrastEffect(const CBrightnessContrastEffect&) = default;
CBrightnessContrastEffect&
CBrightnessContrastEffect::operator=(const CBrightnessContrastEffect&) = default;
CBrightnessContrastEffect::~CBrightnessContrastEffect() = default;

void CBrightnessContrastEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const,
                                         double const& progress) {
    const double p = progress;
    // A start value of 60 at progress 0.5 gives 30 + 50 = 80; at progress 1 both values are 100
    // and the table maps every byte to itself.
    const int b = detail::RoundHalfUp((1 - p) * m_brightness + 100 * p);
    const int c = detail::RoundHalfUp((1 - p) * m_contrast + 100 * p);
    DoAdjust(dst, b, c);
}

void CBrightnessContrastEffect::DoAdjust(BITMAPINFOHEADER* dib, int brightness, int contrast) {
    detail::Image32 view;
    if (!detail::View32(dib, view))
        return;
    // 64-bit products: the percentages may be any int.
    unsigned char table[256];
    for (int i = 0; i < 256; ++i) {
        // Contrast is clamped before brightness scales it. For i = 200, contrast 50 and brightness
        // 120: 128 + 36 = 164, then 19680 / 100 = 196.
        const int64_t t1 = std::clamp<int64_t>(128 + (int64_t(contrast) * (i - 128)) / 100, 0, 255);
        table[i] = static_cast<unsigned char>(
            std::clamp<int64_t>((int64_t(brightness) * t1) / 100, 0, 255));
    }
    const size_t pixels = size_t(view.width) * size_t(view.height);
    unsigned char* p = view.bits;
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        p[0] = table[p[0]];
        p[1] = table[p[1]];
        p[2] = table[p[2]];
    }
}

} // namespace QelImgEffectLib
