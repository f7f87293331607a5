// Each quarter of the image slides in from its own outer edge: top-left from the left,
// top-right from the top, bottom-left from the bottom, bottom-right from the right.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CQuatersSliderEffect : public CGeneralEffect {
public:
    CQuatersSliderEffect();
    CQuatersSliderEffect(const CQuatersSliderEffect& other);
    CQuatersSliderEffect& operator=(const CQuatersSliderEffect& other);
    ~CQuatersSliderEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_reserved; // kept for the layout; nothing reads it
};

QEL_EFFECT_FIELD_AT(CQuatersSliderEffect, m_reserved, 8)
static_assert(sizeof(CQuatersSliderEffect) == 16);

} // namespace QelImgEffectLib
