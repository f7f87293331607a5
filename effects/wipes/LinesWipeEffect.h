// Parallel strips at an angle: every strip starts at its edge on the side the angle points to
// and all grow at once towards the opposite corner until they tile the image.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CLinesWipeEffect : public CShapeWipeEffect {
public:
    CLinesWipeEffect(int angle, int strips);
    CLinesWipeEffect(const CLinesWipeEffect& other);
    CLinesWipeEffect& operator=(const CLinesWipeEffect& other);
    ~CLinesWipeEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;
    // Start corner and step between strips (centred coordinates, y upwards) for the angle.
    void CalcuInitialParams(tagSIZE const& size, double& startX, double& startY, double& stepX,
                            double& stepY);
    // The quadrilateral of one strip between base point B and advanced point B' (centred
    // coordinates), four points into xs, ys.
    void CalcuPolygonCoords(tagSIZE const& size, double bx, double by, double nextX, double nextY,
                            double* xs, double* ys);

    int m_angle; // degrees
    int m_strips;
};

QEL_EFFECT_FIELD_AT(CLinesWipeEffect, m_angle, 8)
QEL_EFFECT_FIELD_AT(CLinesWipeEffect, m_strips, 12)
static_assert(sizeof(CLinesWipeEffect) == 16);

} // namespace QelImgEffectLib
