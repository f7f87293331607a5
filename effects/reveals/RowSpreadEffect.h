// Eight band patterns: bands of a fraction of the image filled one after another, in
// alternating halves, or crosswise (type 0..7).
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CRowSpreadEffect : public CGeneralEffect {
public:
    CRowSpreadEffect(int type, double const& fraction);
    CRowSpreadEffect(const CRowSpreadEffect& other);
    CRowSpreadEffect& operator=(const CRowSpreadEffect& other);
    ~CRowSpreadEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    double m_fraction; // band size as a fraction of the width or height
    int m_type;        // 0..7; other types draw nothing before the end
};

QEL_EFFECT_FIELD_AT(CRowSpreadEffect, m_fraction, 8)
QEL_EFFECT_FIELD_AT(CRowSpreadEffect, m_type, 16)
static_assert(sizeof(CRowSpreadEffect) == 24);

} // namespace QelImgEffectLib
