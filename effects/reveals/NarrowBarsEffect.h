// Random one-pixel lines: a growing share of the image's columns or rows, chosen at random
// (modes 0, 1 among all lines; modes 2 to 5 from a window at the front, so they sweep).
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CNarrowBarsEffect : public CGeneralEffect {
public:
    // mode: 0, 2, 4 columns (4 from the right); 1, 3, 5 rows (5 from the bottom).
    explicit CNarrowBarsEffect(int mode);
    CNarrowBarsEffect(const CNarrowBarsEffect& other);
    CNarrowBarsEffect& operator=(const CNarrowBarsEffect& other);
    ~CNarrowBarsEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_mode;
};

QEL_EFFECT_FIELD_AT(CNarrowBarsEffect, m_mode, 8)
static_assert(sizeof(CNarrowBarsEffect) == 16);

} // namespace QelImgEffectLib
