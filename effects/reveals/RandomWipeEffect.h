// Pixel dissolve: a growing share of randomly chosen source pixels, drawn without repetition by
// the effect's own generator.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CRandomWipeEffect : public CGeneralEffect {
public:
    CRandomWipeEffect();
    CRandomWipeEffect(const CRandomWipeEffect& other);
    CRandomWipeEffect& operator=(const CRandomWipeEffect& other);
    ~CRandomWipeEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
};

static_assert(sizeof(CRandomWipeEffect) == 8);

} // namespace QelImgEffectLib
