// A white light band with a soft glow sweeping across the destination (a copy of the source)
// at an angle.
#pragma once

#include "effects/framework/GeneralEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CLightEffect : public CGeneralEffect {
public:
    CLightEffect(int angle, int bandWidth, int glowWidth);
    CLightEffect(const CLightEffect& other);
    CLightEffect& operator=(const CLightEffect& other);
    ~CLightEffect() override;

    // Draws the band over dst in place; src is not read.
    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Start point S and sweep vector V of the band's anchor for the angle.
    void CalcuInitialParams(tagSIZE const& size, double& startX, double& startY, double& sweepX,
                            double& sweepY);
    // Ends of the band's centre line at the progress (through S + p V, at the angle) where it
    // meets the image border; returns how many ends were found (0 to 2).
    int CalcuLineCoords(tagSIZE const& size, double progress, double* xs, double* ys);
    // Composites the overlay's non-transparent pixels over dst's colours; dst's alpha is kept.
    static void Overlay2Images(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* overlay);

    int m_angle; // degrees
    int m_bandWidth;
    int m_glowWidth;
};

QEL_EFFECT_FIELD_AT(CLightEffect, m_angle, 8)
QEL_EFFECT_FIELD_AT(CLightEffect, m_bandWidth, 12)
QEL_EFFECT_FIELD_AT(CLightEffect, m_glowWidth, 16)
static_assert(sizeof(CLightEffect) == 24);

} // namespace QelImgEffectLib
