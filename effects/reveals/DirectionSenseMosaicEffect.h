// Random squares that advance in a direction: each block is drawn at random from a window at
// the front of the list, so the reveal sweeps across the image.
#pragma once

#include "effects/reveals/MosaicEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CDirectionSenseMosaicEffect : public CMosaicEffect {
public:
    // direction: 0 from the left, 1 from the top, 2 from the right, 3 from the bottom.
    CDirectionSenseMosaicEffect(int fieldSize, int direction);
    CDirectionSenseMosaicEffect(const CDirectionSenseMosaicEffect& other);
    CDirectionSenseMosaicEffect& operator=(const CDirectionSenseMosaicEffect& other);
    ~CDirectionSenseMosaicEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;

    int m_direction; // other values sweep as 0
};

QEL_EFFECT_FIELD_AT(CDirectionSenseMosaicEffect, m_fieldSize, 8)
QEL_EFFECT_FIELD_AT(CDirectionSenseMosaicEffect, m_direction, 12)
static_assert(sizeof(CDirectionSenseMosaicEffect) == 16);

} // namespace QelImgEffectLib
