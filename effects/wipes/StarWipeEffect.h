// A five-pointed star growing from the centre of the image.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CStarWipeEffect : public CShapeWipeEffect {
public:
    CStarWipeEffect();
    CStarWipeEffect(const CStarWipeEffect& other);
    CStarWipeEffect& operator=(const CStarWipeEffect& other);
    ~CStarWipeEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;
    // Slope m and intercept b of the line through (x1, y1) and (x2, y2).
    void MakeLine(double x1, double y1, double x2, double y2, double& m, double& b);
};

static_assert(sizeof(CStarWipeEffect) == 8);

} // namespace QelImgEffectLib
