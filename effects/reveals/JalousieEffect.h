// Blinds: slats of a fraction of the image, each opening from its top (or left) edge.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CJalousieEffect : public CGeneralEffect {
public:
    // verticalSlats chooses slats across the width; the rows flag is stored inverted.
    CJalousieEffect(bool verticalSlats, double const& fraction);
    CJalousieEffect(const CJalousieEffect& other);
    CJalousieEffect& operator=(const CJalousieEffect& other);
    ~CJalousieEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    double m_fraction; // slat size as a fraction of the height (or width)
    int m_rows;        // non-zero: horizontal slats
};

QEL_EFFECT_FIELD_AT(CJalousieEffect, m_fraction, 8)
QEL_EFFECT_FIELD_AT(CJalousieEffect, m_rows, 16)
static_assert(sizeof(CJalousieEffect) == 24);

} // namespace QelImgEffectLib
