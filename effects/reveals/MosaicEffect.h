// Random squares: a growing share of the image's square blocks, chosen at random.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CMosaicEffect : public CGeneralEffect {
public:
    explicit CMosaicEffect(int fieldSize);
    CMosaicEffect(const CMosaicEffect& other);
    CMosaicEffect& operator=(const CMosaicEffect& other);
    ~CMosaicEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_fieldSize; // pixels; below 1 counts as 1
};

QEL_EFFECT_FIELD_AT(CMosaicEffect, m_fieldSize, 8)
static_assert(sizeof(CMosaicEffect) == 16);

} // namespace QelImgEffectLib
