// Rows displaced along a sine that moves with the progress.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CWaveEffect : public CGeneralEffect {
public:
    explicit CWaveEffect(int amplitude);
    CWaveEffect(const CWaveEffect& other);
    CWaveEffect& operator=(const CWaveEffect& other);
    ~CWaveEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_amplitude;
};

QEL_EFFECT_FIELD_AT(CWaveEffect, m_amplitude, 8)
static_assert(sizeof(CWaveEffect) == 16);

} // namespace QelImgEffectLib
