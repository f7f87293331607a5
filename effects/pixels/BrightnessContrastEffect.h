// Brightness and contrast fade: the destination (a copy of the source) adjusted from the start
// values (100 = unchanged) towards 100 as the progress grows.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CBrightnessContrastEffect : public CGeneralEffect {
public:
    CBrightnessContrastEffect(int brightness, int contrast);
    CBrightnessContrastEffect(const CBrightnessContrastEffect& other);
    CBrightnessContrastEffect& operator=(const CBrightnessContrastEffect& other);
    ~CBrightnessContrastEffect() override;

    // Adjusts dst in place; src is not read.
    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Contrast c about 128, then brightness b, as percentages, on blue, green and red.
    void DoAdjust(BITMAPINFOHEADER* dib, int brightness, int contrast);

    int m_brightness;
    int m_contrast;
};

QEL_EFFECT_FIELD_AT(CBrightnessContrastEffect, m_brightness, 8)
QEL_EFFECT_FIELD_AT(CBrightnessContrastEffect, m_contrast, 12)
static_assert(sizeof(CBrightnessContrastEffect) == 16);

} // namespace QelImgEffectLib
