// Grey fade: the source's grey image blended back into its colours as the progress grows.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CGrayEffect : public CGeneralEffect {
public:
    CGrayEffect();
    CGrayEffect(const CGrayEffect& other);
    CGrayEffect& operator=(const CGrayEffect& other);
    ~CGrayEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
};

static_assert(sizeof(CGrayEffect) == 8);

} // namespace QelImgEffectLib
