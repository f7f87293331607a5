/*
 * Builds a matrix that turns the image about one of its corners and has the source drawn through
 * it. DoRender maps the progress to an angle, and m_type selects the corner and the sign of the
 * turn. Corner positions come from the source's size.
 */
#include "effects/transforms/RotateEffect.h"

#include "effects/framework/DibAccess.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixRotation;
using QelVecLib::CQelTransMatrixTranslation;

CRotateEffect::CRotateEffect(int type) : m_type(type) {}
CRotateEffect::CRotateEffect(const CRotateEffect&) = default;
CRotateEffect& CRotateEffect::operator=(const CRotateEffect&) = default;
CRotateEffect::~CRotateEffect() = default;

void CRotateEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                             double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !std::isfinite(progress))
        return;
    const double W = s.width, H = s.height;
    // 90 degrees at progress 0, 45 at 0.5 and none at 1, where the two translations cancel and the
    // image is in place.
    const double r = (1 - progress) * std::numbers::pi / 2;
    // Turn about the corner: move it to the origin, rotate, move it back.
    auto about = [](double x, double y, double angle) {
        CQelTransMatrix m = CQelTransMatrixTranslation(-x, -y);
        m.Multiply(CQelTransMatrixRotation(angle));
        m.Multiply(CQelTransMatrixTranslation(x, y));
        return m;
    };
    CQelTransMatrix placement;
    // Neighbouring corners turn in opposite senses, hence the alternating signs.
    switch (m_type) {
    case 0:
        placement = about(0, H, -r);
        break;
    case 1:
        placement = about(W, H, r);
        break;
    case 2:
        placement = about(W, 0, -r);
        break;
    case 3:
        // The top-left corner is already the origin, so no translations are needed.
        placement = CQelTransMatrixRotation(r);
        break;
    default:
        break;
    }
    QelVecLib::TransformImageToFill(dst, src, placement);
}

} // namespace QelImgEffectLib
