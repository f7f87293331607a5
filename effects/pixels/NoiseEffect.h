// Noise fade: Gaussian noise on the destination (a copy of the source), from the full amount
// at the start to none at the end. The pattern depends only on the image size.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CNoiseEffect : public CGeneralEffect {
public:
    explicit CNoiseEffect(int amount);
    CNoiseEffect(const CNoiseEffect& other);
    CNoiseEffect& operator=(const CNoiseEffect& other);
    ~CNoiseEffect() override;

    // Adds noise to dst in place; src is not read.
    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Near a standard normal value from four draws of the C runtime generator whose state is
    // `seed` (advanced).
    static double GenGauss(unsigned int& seed);

    int m_amount;
};

QEL_EFFECT_FIELD_AT(CNoiseEffect, m_amount, 8)
static_assert(sizeof(CNoiseEffect) == 16);

} // namespace QelImgEffectLib
