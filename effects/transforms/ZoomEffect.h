// Zoom steps: the source magnified about its centre, or shrunk into a smaller destination.
// DoRender draws nothing; the caller renders step i of n with the two methods.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CZoomEffect : public CGeneralEffect {
public:
    CZoomEffect();
    CZoomEffect(const CZoomEffect& other);
    CZoomEffect& operator=(const CZoomEffect& other);
    ~CZoomEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Step i of n, magnified about the centre by n - i + 1 (entering) or i + 2 (leaving);
    // dst has the source's size.
    void CreateZoomInBitmap(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int step, int count,
                            int enter);
    // Step i of n, shrunk about the top-left corner by (i + 1) / (n + 1) (entering) or
    // 1 - (i + 1) / n (leaving); dst has about the shrunk size. Counts below 1 draw nothing.
    void CreateZoomOutBitmap(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int step, int count,
                             int enter);
};

static_assert(sizeof(CZoomEffect) == 8);

} // namespace QelImgEffectLib
