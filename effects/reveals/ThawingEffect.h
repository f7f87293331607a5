// A mosaic that sharpens: blocks of averaged colour shrinking from the largest size to single
// pixels, then the source itself.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CThawingEffect : public CGeneralEffect {
public:
    explicit CThawingEffect(int largestBlock = 40);
    CThawingEffect(const CThawingEffect& other);
    CThawingEffect& operator=(const CThawingEffect& other);
    ~CThawingEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // dst = src averaged over blocks starting every `block` pixels and spanning block + 1
    // pixels each way (neighbours share a column and a row; the later block wins).
    void Mosaic32BitsDIB(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int block);

    int m_largestBlock;
};

QEL_EFFECT_FIELD_AT(CThawingEffect, m_largestBlock, 8)
static_assert(sizeof(CThawingEffect) == 16);

} // namespace QelImgEffectLib
