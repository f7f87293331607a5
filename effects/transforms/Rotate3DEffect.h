// A free turn in perspective about the three axes, from edge-on to flat; the type chooses
// where each axis ends (0 or 180 degrees).
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CRotate3DEffect : public CGeneralEffect {
public:
    // type 0..7: bit 4 the x-axis, bit 2 the y-axis, bit 1 the z-axis ends at 0 (set) or 180.
    explicit CRotate3DEffect(int type);
    CRotate3DEffect(const CRotate3DEffect& other);
    CRotate3DEffect& operator=(const CRotate3DEffect& other);
    ~CRotate3DEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_type; // only its low three bits count
};

QEL_EFFECT_FIELD_AT(CRotate3DEffect, m_type, 8)
static_assert(sizeof(CRotate3DEffect) == 16);

} // namespace QelImgEffectLib
