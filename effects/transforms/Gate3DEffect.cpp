/*
 * Keeps one edge of the image fixed, swings the opposite edge in depth and has the source drawn
 * into the quadrilateral between them. DoRender turns the progress into an angle, CalcuQuadCoord
 * picks the two corners that move, and DoPerspecitve projects each of them. The last two both
 * switch on m_type, so their cases must agree on which edge is the hinge.
 */
#include "effects/transforms/Gate3DEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/transforms/ProjectionQuad.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

CGate3DEffect::CGate3DEffect(int type) : m_type(type) {}
CGate3DEffect::CGate3DEffect(const CGate3DEffect&) = default;
CGate3DEffect& CGate3DEffect::operator=(const CGate3DEffect&) = default;
CGate3DEffect::~CGate3DEffect() = default;

void CGate3DEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                             double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !std::isfinite(progress))
        return;
    // A quarter turn at progress 0 and flat at 1, so the door closes as the progress rises.
    const double angle = (1 - progress) * std::numbers::pi / 2;
    double quad[8];
    CalcuQuadCoord({s.width, s.height}, angle, quad);
    QelVecLib::BulidPerspective(dst, src, quad);
}

void CGate3DEffect::CalcuQuadCoord(tagSIZE const& size, double angle, double* quad) {
    const double W = size.cx, H = size.cy;
    const double corners[8] = {0, 0, W, 0, W, H, 0, H};
    // The two corners of the hinge edge stay; the other two swing.
    bool swing[4] = {false, false, false, false};
    switch (m_type) {
    case 0:
        swing[1] = swing[2] = true;
        break;
    case 1:
        swing[2] = swing[3] = true;
        break;
    case 2:
        swing[0] = swing[3] = true;
        break;
    case 3:
        swing[0] = swing[1] = true;
        break;
    default:
        break;
    }
    for (int i = 0; i < 4; ++i) {
        // The flat position goes in first, because DoPerspecitve reads it from the same two
        // doubles that it overwrites.
        quad[2 * i] = corners[2 * i];
        quad[2 * i + 1] = corners[2 * i + 1];
        if (swing[i])
            DoPerspecitve(size, angle, quad[2 * i], quad[2 * i + 1]);
    }
}

// A point's distance from the hinge times the sine is its depth, and times the cosine its
// remaining reach across the image. Example: type 0, 300 by 200, quarter turn. The top-right
// corner has depth 300 and scale 0.5, so (300, 0) becomes (75, 50).
void CGate3DEffect::DoPerspecitve(tagSIZE const& size, double angle, double& x, double& y) {
    const double W = size.cx, H = size.cy, hw = W / 2, hh = H / 2;
    const double s = std::sin(angle), c = std::cos(angle);
    const double eye = detail::kGateEyeDistance;
    double e;
    switch (m_type) {
    case 0:
        // The scale must be taken before x changes, since the depth comes from the flat position.
        e = detail::EyeScale(eye, x * s);
        x = hw + (x * c - hw) * e, y = hh + (y - hh) * e;
        break;
    case 1:
        e = detail::EyeScale(eye, y * s);
        x = hw + (x - hw) * e, y = hh + (y * c - hh) * e;
        break;
    case 2: {
        const double dist = W - x;
        e = detail::EyeScale(eye, dist * s);
        x = hw + (hw - c * dist) * e, y = hh + (y - hh) * e;
        break;
    }
    case 3: {
        const double dist = H - y;
        e = detail::EyeScale(eye, dist * s);
        x = hw + (x - hw) * e, y = hh + (hh - c * dist) * e;
        break;
    }
    // CalcuQuadCoord swings no corner for other types, so only a direct call gets here.
    default:
        x = 0, y = 0;
        break;
    }
}

} // namespace QelImgEffectLib
