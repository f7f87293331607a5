/*
 * Turns the image's four corners about its centre, projects them and has the source drawn into the
 * quadrilateral they form. DoRender blends three angles from the progress, CPoint3D::Rotate
 * applies them to each corner, and EyeScale supplies the perspective. Corners are centred with y
 * upwards while they turn and go back to image coordinates afterwards.
 */
#include "effects/transforms/Rotate3DEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/transforms/ProjectionQuad.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

namespace {

struct CPoint3D {
    double x, y, z;

    // Turns by (ax, ay, az) degrees about x, then y, then z.
    void Rotate(double ax, double ay, double az) {
        // The order of the turns matters: each one works on the result of the one before, so the
        // new values go to separate variables until the end.
        const double k = std::numbers::pi / 180.0;
        ax *= k, ay *= k, az *= k;
        const double y1 = y * std::cos(ax) - z * std::sin(ax);
        const double z1 = y * std::sin(ax) + z * std::cos(ax);
        const double z2 = z1 * std::cos(ay) - x * std::sin(ay);
        const double x1 = x * std::cos(ay) + z1 * std::sin(ay);
        const double x2 = x1 * std::cos(az) - y1 * std::sin(az);
        const double y2 = y1 * std::cos(az) + x1 * std::sin(az);
        x = x2, y = y2, z = z2;
    }
};

} // namespace

CRotate3DEffect::CRotate3DEffect(int type) : m_type(type) {}
CRotate3DEffect::CRotate3DEffect(const CRotate3DEffect&) = default;
CRotate3DEffect& CRotate3DEffect::operator=(const CRotate3DEffect&) = default;
CRotate3DEffect::~CRotate3DEffect() = default;

void CRotate3DEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                               double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !std::isfinite(progress))
        return;
    // With all three ends at 180 (type 0) the half turns cancel, and the corners finish where type
    // 7 leaves them.
    const double endX = (m_type & 4) ? 0 : 180;
    const double endY = (m_type & 2) ? 0 : 180;
    const double endZ = (m_type & 1) ? 0 : 180;
    // Each angle starts at 90: at progress 0 a corner (x, y, 0) turns into (0, y, -x), which is
    // edge-on.
    const double ax = 90 + progress * (endX - 90);
    const double ay = 90 + progress * (endY - 90);
    const double az = 90 + progress * (endZ - 90);
    const double hw = s.width / 2.0, hh = s.height / 2.0;
    // A corner's depth is at most the half diagonal, about 1.41 times the larger half-size, while
    // the eye is at least twice that half-size away.
    const double eye = detail::EyeDistance(hw, hh);
    CPoint3D corners[4] = {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
    double quad[8];
    for (int i = 0; i < 4; ++i) {
        corners[i].Rotate(ax, ay, az);
        const double e = detail::EyeScale(eye, corners[i].z);
        quad[2 * i] = hw + e * corners[i].x;
        quad[2 * i + 1] = hh - e * corners[i].y;
    }
    QelVecLib::BulidPerspective(dst, src, quad);
}

} // namespace QelImgEffectLib
