// Base of the path wipes: a subclass builds the outline of the revealed area for a progress
// value, and DoRender copies the source pixels inside it into the destination (the others keep
// what the destination held). Also the polygon clipping the star and lines wipes use.
#pragma once

#include "effects/framework/GeneralEffect.h"
#include "effects/framework/WipePath.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CShapeWipeEffect : public CGeneralEffect {
public:
    CShapeWipeEffect();
    CShapeWipeEffect(const CShapeWipeEffect& other);
    CShapeWipeEffect& operator=(const CShapeWipeEffect& other);
    ~CShapeWipeEffect() override;

    void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                  double const& progress) override;
    // Appends the outline of the revealed area, in source pixels (origin top-left, y down).
    // Empty here.
    virtual void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path);

    // Sutherland-Hodgman step of the edge (x1, y1) -> (x2, y2) against the vertical line x = X
    // (inside: x >= X with keepGreater, else x <= X); writes 0, 1 or 2 points, returns the count.
    int IntersectHorzLine(double x1, double y1, double x2, double y2, double X, bool keepGreater,
                          double outX[2], double outY[2]);
    // The same against the horizontal line y = Y (inside: y <= Y with keepLess, else y >= Y).
    int IntersectVertLine(double x1, double y1, double x2, double y2, double Y, bool keepLess,
                          double outX[2], double outY[2]);
    // Clips the closed polygon of n points against x = X or y = Y; the output arrays hold at
    // least 2 n points. Returns the number written.
    int DoHClipPolygon(const double* xIn, const double* yIn, int n, double* xOut, double* yOut,
                       double X, bool keepGreater);
    int DoVClipPolygon(const double* xIn, const double* yIn, int n, double* xOut, double* yOut,
                       double Y, bool keepLess);
    // Crossing of y = m1 x + b1 and y = m2 x + b2.
    void IntersectPoint(double m1, double b1, double m2, double b2, double& x, double& y);
};

static_assert(sizeof(CShapeWipeEffect) == sizeof(void*));

} // namespace QelImgEffectLib
