// The image swinging in about one of its corners, from a quarter turn away to its place.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CRotateEffect : public CGeneralEffect {
public:
    // type: the corner, 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
    explicit CRotateEffect(int type);
    CRotateEffect(const CRotateEffect& other);
    CRotateEffect& operator=(const CRotateEffect& other);
    ~CRotateEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_type; // other types draw the image in place
};

QEL_EFFECT_FIELD_AT(CRotateEffect, m_type, 8)
static_assert(sizeof(CRotateEffect) == 16);

} // namespace QelImgEffectLib
