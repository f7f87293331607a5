// A rectangle of the image's proportions growing from the centre while it turns once.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CRotateRectangleEffect : public CShapeWipeEffect {
public:
    explicit CRotateRectangleEffect(bool reverseTurn);
    CRotateRectangleEffect(const CRotateRectangleEffect& other);
    CRotateRectangleEffect& operator=(const CRotateRectangleEffect& other);
    ~CRotateRectangleEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;

    bool m_reverseTurn;
};

QEL_EFFECT_FIELD_AT(CRotateRectangleEffect, m_reverseTurn, 8)
static_assert(sizeof(CRotateRectangleEffect) == 16);

} // namespace QelImgEffectLib
