// A page whose bottom-right corner is folded over: the part not yet turned, plus the mirrored
// back of the turned flap. Progress 0 is the flat page, 1 the page turned away.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CTurnPageEffect : public CShapeWipeEffect {
public:
    CTurnPageEffect();
    CTurnPageEffect(const CTurnPageEffect& other);
    CTurnPageEffect& operator=(const CTurnPageEffect& other);
    ~CTurnPageEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // The part of the page not yet turned.
    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;
};

static_assert(sizeof(CTurnPageEffect) == 8);

} // namespace QelImgEffectLib
