// A four-pointed star whose points stay at the middles of the edges while its inner corners
// move from the centre out to the image corners.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CIrisWipeEffect : public CShapeWipeEffect {
public:
    CIrisWipeEffect();
    CIrisWipeEffect(const CIrisWipeEffect& other);
    CIrisWipeEffect& operator=(const CIrisWipeEffect& other);
    ~CIrisWipeEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;
};

static_assert(sizeof(CIrisWipeEffect) == 8);

} // namespace QelImgEffectLib
