// Concentric diamond rings round the centre, each widening outwards until they cover the image.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CDiamondWipeEffect : public CGeneralEffect {
public:
    explicit CDiamondWipeEffect(int rings);
    CDiamondWipeEffect(const CDiamondWipeEffect& other);
    CDiamondWipeEffect& operator=(const CDiamondWipeEffect& other);
    ~CDiamondWipeEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Copies ring k (of m_rings) at the progress.
    void RenderPart(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress, int ring);

    int m_rings;
};

QEL_EFFECT_FIELD_AT(CDiamondWipeEffect, m_rings, 8)
static_assert(sizeof(CDiamondWipeEffect) == 16);

} // namespace QelImgEffectLib
