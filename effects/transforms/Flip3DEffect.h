// A card turning in perspective about its vertical or horizontal middle line, from edge-on to
// flat.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CFlip3DEffect : public CGeneralEffect {
public:
    CFlip3DEffect(bool verticalAxis, bool reverse);
    CFlip3DEffect(const CFlip3DEffect& other);
    CFlip3DEffect& operator=(const CFlip3DEffect& other);
    ~CFlip3DEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    bool m_verticalAxis; // clear: turns about the horizontal axis
    bool m_reverse;      // the left (or top) edge goes away from the viewer
};

QEL_EFFECT_FIELD_AT(CFlip3DEffect, m_verticalAxis, 8)
QEL_EFFECT_FIELD_AT(CFlip3DEffect, m_reverse, 9)
static_assert(sizeof(CFlip3DEffect) == 16);

} // namespace QelImgEffectLib
