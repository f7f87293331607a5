// Emboss fade: the destination holds the embossed image on entry and is blended back into the
// source as the progress grows.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CEmbossEffect : public CGeneralEffect {
public:
    CEmbossEffect();
    CEmbossEffect(const CEmbossEffect& other);
    CEmbossEffect& operator=(const CEmbossEffect& other);
    ~CEmbossEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
};

static_assert(sizeof(CEmbossEffect) == 8);

} // namespace QelImgEffectLib
