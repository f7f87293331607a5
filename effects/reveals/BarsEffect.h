// Interleaved sliding bars: bands of the image slide in alternately from opposite sides.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CBarsEffect : public CGeneralEffect {
public:
    CBarsEffect(bool horizontal, double fraction);
    CBarsEffect(const CBarsEffect& other);
    CBarsEffect& operator=(const CBarsEffect& other);
    ~CBarsEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Bands of rows sliding in from the right (odd bars) and the left (even bars).
    void CreateHorzBarSlide(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress);
    // Bands of columns sliding in from the bottom (odd bars) and the top (even bars).
    void CreateVertBarSlide(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress);

    double m_fraction; // bar size as a fraction of the height (or width); 0 or less: one bar
    bool m_horizontal;
};

QEL_EFFECT_FIELD_AT(CBarsEffect, m_fraction, 8)
QEL_EFFECT_FIELD_AT(CBarsEffect, m_horizontal, 16)
static_assert(sizeof(CBarsEffect) == 24);

} // namespace QelImgEffectLib
