// Horizontal motion blur fading out: the destination (a copy of the source) blurred along its
// rows by a radius shrinking from 120 pixels to none.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CMotionBlurEffect : public CGeneralEffect {
public:
    CMotionBlurEffect();
    CMotionBlurEffect(const CMotionBlurEffect& other);
    CMotionBlurEffect& operator=(const CMotionBlurEffect& other);
    ~CMotionBlurEffect() override;

    // Blurs dst in place; src is not read.
    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Horizontal box blur of n pixels (2 .. W - 2) of src into dst: the left half averages
    // forwards, the right half backwards. Images narrower than 5 pixels are left alone.
    void BuildBlurImage(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int n);
};

static_assert(sizeof(CMotionBlurEffect) == 8);

} // namespace QelImgEffectLib
