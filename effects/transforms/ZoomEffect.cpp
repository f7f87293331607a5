/*
 * Draws single zoom steps by turning a step number and count into a scale, and that scale into a
 * matrix for TransformImageToFill. Enlarging keeps the image centre in place, while shrinking
 * keeps the origin in place and needs no translation. The two methods share no state, so steps can
 * be drawn in any order. Both hold the scale above zero with SmallestScale.
 */
#include "effects/transforms/ZoomEffect.h"

#include "effects/framework/DibAccess.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>
#include <cmath>

namespace QelImgEffectLib {

using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

namespace {

// The smallest scale used: the source shrunk to about one pixel. A scale of 0 (the last step of
// leaving) would have no inverse.
double SmallestScale(const detail::Image32& s) {
    // The longer side decides: an 800 by 600 source gives 1/800.
    return 1.0 / std::max(s.width, s.height);
}

} // namespace

CZoomEffect::CZoomEffect() = default;
CZoomEffect::CZoomEffect(const CZoomEffect&) = default;
CZoomEffect& CZoomEffect::operator=(const CZoomEffect&) = default;
CZoomEffect::~CZoomEffect() = default;

void CZoomEffect::DoRender(BITMAPINFOHEADER*, BITMAPINFOHEADER* const, double const&) {}

void CZoomEffect::CreateZoomInBitmap(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int step,
                                     int count, int enter) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || count < 1)
        return;
    // With count 5, entering runs from 6 at step 0 down to 2 at step 4, and leaving from 2 up to
    // 6.
    double k = enter ? double(count) - step + 1 : double(step) + 2;
    k = std::max(k, SmallestScale(s));
    const double W = s.width, H = s.height;
    CQelTransMatrix placement = CQelTransMatrixScaling(k, k);
    // The two translations together move x by W * (1 - k) / 2, which keeps the centre fixed: with
    // W 100 and k 2, x 50 maps to 100 - 50 = 50, and the source columns 25 to 75 fill the width.
    placement.Multiply(CQelTransMatrixTranslation(W / 2, H / 2));
    placement.Multiply(CQelTransMatrixTranslation(-W * k / 2, -H * k / 2));
    QelVecLib::TransformImageToFill(dst, src, placement);
}

void CZoomEffect::CreateZoomOutBitmap(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int step,
                                      int count, int enter) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || count < 1)
        return;
    // Real division: whole-number division would give 0 for every step but the last.
    double k =
        enter ? (double(step) + 1) / (double(count) + 1) : 1 - (double(step) + 1) / double(count);
    // With count 4, entering gives 0.2 to 0.8 and leaving 0.75, 0.5, 0.25 and 0; the last is
    // raised here so that the matrix keeps an inverse.
    k = std::max(k, SmallestScale(s));
    QelVecLib::TransformImageToFill(dst, src, CQelTransMatrixScaling(k, k));
}

} // namespace QelImgEffectLib
