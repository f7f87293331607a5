// Concentric rings round the centre, each widening outwards from its inner circle until the
// rings fill the circle of the half diagonal.
#pragma once

#include "effects/framework/GeneralEffect.h"
#include "effects/framework/WipePath.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CCirclesWipeEffect : public CGeneralEffect {
public:
    explicit CCirclesWipeEffect(int rings);
    CCirclesWipeEffect(const CCirclesWipeEffect& other);
    CCirclesWipeEffect& operator=(const CCirclesWipeEffect& other);
    ~CCirclesWipeEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Copies ring k (of m_rings) at the progress.
    void RenderPart(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress, int ring);
    // Appends a full circle of the radius round the image centre, joined to what the path
    // holds: 0 to 2 pi counter-clockwise when reverse is false, the same circle from 2 pi back
    // to 0 otherwise.
    void GeneratePath(tagSIZE const& size, CWipePath& path, double radius, bool reverse);

    int m_rings;
};

QEL_EFFECT_FIELD_AT(CCirclesWipeEffect, m_rings, 8)
static_assert(sizeof(CCirclesWipeEffect) == 16);

} // namespace QelImgEffectLib
