// A rectangle of the image's proportions opening from the centre, on whole pixels.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CEyeOpenEffect : public CShapeWipeEffect {
public:
    CEyeOpenEffect();
    CEyeOpenEffect(const CEyeOpenEffect& other);
    CEyeOpenEffect& operator=(const CEyeOpenEffect& other);
    ~CEyeOpenEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;

    int m_reserved; // kept for the layout; nothing reads it
};

QEL_EFFECT_FIELD_AT(CEyeOpenEffect, m_reserved, 8)
static_assert(sizeof(CEyeOpenEffect) == 16);

} // namespace QelImgEffectLib
