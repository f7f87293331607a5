// A page rolling off one side: the destination is the part still flat plus a curl drawn from
// the front and back of the rolled paper. The destination shrinks with the progress: its size
// is CalcuDIBDimension.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CSideRollEffect : public CGeneralEffect {
public:
    // side: 0 left, 1 top, 2 right, 3 bottom; fraction: the largest roll, of the image size.
    CSideRollEffect(int side, double const& fraction);
    CSideRollEffect(const CSideRollEffect& other);
    CSideRollEffect& operator=(const CSideRollEffect& other);
    ~CSideRollEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Size of the destination for the progress.
    tagSIZE CalcuDIBDimension(BITMAPINFOHEADER* src, double const& progress);

    void RollFromLeft(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress);
    void RollFromTop(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress);
    void RollFromRight(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress);
    void RollFromBottom(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress);

    int m_side;
    double m_fraction;
};

QEL_EFFECT_FIELD_AT(CSideRollEffect, m_side, 8)
QEL_EFFECT_FIELD_AT(CSideRollEffect, m_fraction, 16)
static_assert(sizeof(CSideRollEffect) == 24);

} // namespace QelImgEffectLib
