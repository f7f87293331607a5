/*
 * Places the four corners of a turned rectangle in perspective and has the source drawn into the
 * resulting quadrilateral. DoRender checks the images and the progress, FlipQuad works out the
 * corners from the effect's two flags, and BulidPerspective does the drawing. The quadrilateral is
 * measured in source pixels, and the two image sizes are not compared here.
 */
#include "effects/transforms/Flip3DEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/transforms/ProjectionQuad.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

namespace {

// The image's corners (top-left, top-right, bottom-right, bottom-left) at the progress.
void FlipQuad(const CFlip3DEffect& effect, tagSIZE const& size, double progress, double* quad) {
    const double hw = size.cx / 2.0, hh = size.cy / 2.0;
    // A quarter turn at progress 0, where the quadrilateral collapses to a line, and no turn at 1.
    const double a = (1 - progress) * std::numbers::pi / 2;
    // The depth is at most half the width or height, so at this distance EyeScale stays between
    // 2/3 and 2.
    const double eye = detail::EyeDistance(hw, hh);
    // Corners centred with y upwards, and their depths.
    double x[4], y[4], z[4];
    if (effect.m_verticalAxis) {
        const double m = hw * std::cos(a), depth = hw * std::sin(a);
        const double left = effect.m_reverse ? depth : -depth;
        x[0] = -m, x[1] = m, x[2] = m, x[3] = -m;
        y[0] = hh, y[1] = hh, y[2] = -hh, y[3] = -hh;
        z[0] = left, z[1] = -left, z[2] = -left, z[3] = left;
    } else {
        const double m = hh * std::cos(a), depth = hh * std::sin(a);
        const double top = effect.m_reverse ? depth : -depth;
        x[0] = -hw, x[1] = hw, x[2] = hw, x[3] = -hw;
        y[0] = m, y[1] = m, y[2] = -m, y[3] = -m;
        z[0] = top, z[1] = top, z[2] = -top, z[3] = -top;
    }
    // Example: 200 by 100 at progress 0.5 about the vertical axis, not reversed. The left edge has
    // depth -70.7 and scale 1.31 and lands at x = 7.5; the right edge has scale 0.81 and lands at
    // 157.2.
    for (int i = 0; i < 4; ++i) {
        const double e = detail::EyeScale(eye, z[i]);
        quad[2 * i] = hw + x[i] * e;
        quad[2 * i + 1] = hh - y[i] * e;
    }
}

} // namespace

CFlip3DEffect::CFlip3DEffect(bool verticalAxis, bool reverse)
    : m_verticalAxis(verticalAxis), m_reverse(reverse) {}
CFlip3DEffect::CFlip3DEffect(const CFlip3DEffect&) = default;
CFlip3DEffect& CFlip3DEffect::operator=(const CFlip3DEffect&) = default;
CFlip3DEffect::~CFlip3DEffect() = default;

void CFlip3DEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                             double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !std::isfinite(progress))
        return;
    double quad[8];
    FlipQuad(*this, {s.width, s.height}, progress, quad);
    QelVecLib::BulidPerspective(dst, src, quad);
}

} // namespace QelImgEffectLib
