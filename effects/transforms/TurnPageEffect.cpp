/*
 * Draws a page being folded over from its bottom-right corner: first the part still lying flat,
 * then the lifted part mirrored across the fold. CreateWipePath gives the outline of the flat
 * part, and DoRender builds the rest of the page as the flap. Both derive the fold from the width,
 * the progress and FoldAngle, so a change to that geometry must be made in both or the two parts
 * no longer meet. The flap is drawn last because it lies over the flat part.
 */
#include "effects/transforms/TurnPageEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/framework/PolygonPath.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixRotation;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

namespace {
// The fold angle in radians: 45 degrees at progress 0, 90 at 1.
double FoldAngle(double progress) {
    return (45.0 + 45.0 * progress) * std::numbers::pi / 180.0;
}
} // namespace

CTurnPageEffect::CTurnPageEffect() = default;
CTurnPageEffect::CTurnPageEffect(const CTurnPageEffect&) = default;
CTurnPageEffect& CTurnPageEffect::operator=(const CTurnPageEffect&) = default;
CTurnPageEffect::~CTurnPageEffect() = default;

void CTurnPageEffect::CreateWipePath(tagSIZE const& size, double const& progress,
                                     QelVecLib::CQelPathStorage& path) {
    // An empty size leaves the path as it was and avoids dividing by a zero width below.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double W = size.cx, H = size.cy;
    const double a = W * progress;
    const double f = FoldAngle(a / W);
    // The fold starts on the bottom edge, a pixels from the right, and d is its height at the
    // right edge. For 200 by 100 at progress 0.25, a is 50 and d is 74.8, so it leaves through the
    // right edge. At 0.5, d is 241, so it leaves through the top at x = 141.4.
    const double d = a * std::tan(f);
    if (d <= H) {
        const double xs[5] = {0, 0, W - a, W, W}, ys[5] = {0, H, H, H - d, 0};
        detail::AddPolygon(path, xs, ys, 5);
    } else {
        const double xs[4] = {0, 0, W - a, W - a + H / std::tan(f)}, ys[4] = {0, H, H, 0};
        detail::AddPolygon(path, xs, ys, 4);
    }
}

void CTurnPageEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                               double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s) ||
        !std::isfinite(progress))
        return;
    const tagSIZE size{s.width, s.height};
    {
        QelVecLib::CQelPathStorage page;
        CreateWipePath(size, progress, page);
        QelVecLib::BuildClipDIB(dst, src, page);
    }
    const double W = s.width, H = s.height;
    const double b = W * progress;
    const double f = FoldAngle(progress);
    const double c = b * std::tan(f);
    QelVecLib::CQelPathStorage flap;
    // The point where the fold leaves the page; the reflection needs a point on the fold line.
    double foldX, foldY;
    if (c > H) {
        foldX = W - b + H / std::tan(f), foldY = 0;
        const double xs[4] = {W, W, foldX, W - b}, ys[4] = {H, 0, 0, H};
        detail::AddPolygon(flap, xs, ys, 4);
    } else {
        foldX = W, foldY = H - c;
        const double xs[3] = {W, W - b, W}, ys[3] = {H, H, H - c};
        detail::AddPolygon(flap, xs, ys, 3);
    }
    // Reflection across the fold line through F at angle f.
    CQelTransMatrix m = CQelTransMatrixTranslation(-foldX, -foldY);
    // Turns the fold line upright, so that negating x mirrors across it; the steps after that undo
    // the turn and the shift. In the 200 by 100 example at progress 0.25, the bottom-right corner
    // lands near (131, 54).
    m.Multiply(CQelTransMatrixRotation(f - std::numbers::pi / 2));
    m.Multiply(CQelTransMatrixScaling(-1, 1));
    m.Multiply(CQelTransMatrixRotation(std::numbers::pi / 2 - f));
    m.Multiply(CQelTransMatrixTranslation(foldX, foldY));
    CQelTransMatrix inverse = m;
    inverse.Invert();
    QelVecLib::TransformImage(dst, src, inverse, flap, m, 5, 0);
}

} // namespace QelImgEffectLib
