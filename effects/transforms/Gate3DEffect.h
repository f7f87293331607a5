// A door swinging open in perspective about one edge of the image.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CGate3DEffect : public CGeneralEffect {
public:
    // type: the hinge edge, 0 left, 1 top, 2 right, 3 bottom.
    explicit CGate3DEffect(int type);
    CGate3DEffect(const CGate3DEffect& other);
    CGate3DEffect& operator=(const CGate3DEffect& other);
    ~CGate3DEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // The image's corners (top-left, top-right, bottom-right, bottom-left; 8 doubles) with the
    // door turned by the angle (radians).
    void CalcuQuadCoord(tagSIZE const& size, double angle, double* quad);
    // Projects the image point (x, y) of the door turned by the angle, in place.
    void DoPerspecitve(tagSIZE const& size, double angle, double& x, double& y);

    int m_type;
};

QEL_EFFECT_FIELD_AT(CGate3DEffect, m_type, 8)
static_assert(sizeof(CGate3DEffect) == 16);

} // namespace QelImgEffectLib
