// A sector around the centre opening symmetrically about the angle until it is a full circle
// round the image.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CSweepWipeEffect : public CShapeWipeEffect {
public:
    explicit CSweepWipeEffect(int angle);
    CSweepWipeEffect(const CSweepWipeEffect& other);
    CSweepWipeEffect& operator=(const CSweepWipeEffect& other);
    ~CSweepWipeEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;

    int m_angle; // degrees
};

QEL_EFFECT_FIELD_AT(CSweepWipeEffect, m_angle, 8)
static_assert(sizeof(CSweepWipeEffect) == 16);

} // namespace QelImgEffectLib
