/*
 * Draws a white band and its glow across dst. CalcuInitialParams picks a corner and the diagonal
 * to the opposite one, CalcuLineCoords finds where the line through the moving anchor meets the
 * border, and DoRender strokes that line twice. Each stroke goes into a fresh overlay that
 * Overlay2Images blends into dst, so successive steps accumulate unless dst is restored first.
 */
#include "effects/pixels/LightEffect.h"

#include "effects/framework/DibAccess.h"
#include "qel/vector/QelVectorRender.h"

#include <cmath>
#include <numbers>

namespace QelImgEffectLib {

CLightEffect::CLightEffect(int angle, int bandWidth, int glowWidth)
    : m_angle(angle), m_bandWidth(bandWidth), m_glowWidth(glowWidth) {}
CLightEffect::CLightEffect(const CLightEffect&) = default;
CLightEffect& CLightEffect::operator=(const CLightEffect&) = default;
CLightEffect::~CLightEffect() = default;

void CLightEffect::CalcuInitialParams(tagSIZE const& size, double& startX, double& startY,
                                      double& sweepX, double& sweepY) {
    const double W = size.cx, H = size.cy;
    const int A = m_angle;
    // Each quadrant starts at the corner its slanted line reaches first, so progress 0 to 1
    // carries the line over the whole image. Angles outside 0 to 269, negative ones included, take
    // the last branch.
    if (A >= 0 && A < 90)
        startX = W, startY = 0, sweepX = -W, sweepY = H;
    else if (A >= 90 && A < 180)
        startX = 0, startY = 0, sweepX = W, sweepY = H;
    else if (A >= 180 && A < 270)
        startX = 0, startY = H, sweepX = W, sweepY = -H;
    else
        startX = W, startY = H, sweepX = -W, sweepY = -H;
}

int CLightEffect::CalcuLineCoords(tagSIZE const& size, double progress, double* xs, double* ys) {
    const double W = size.cx, H = size.cy;
    double sx, sy, vx, vy;
    CalcuInitialParams(size, sx, sy, vx, vy);
    const double px = sx + progress * vx, py = sy + progress * vy;
    const int A = m_angle;
    // Upright and level lines are handled apart because the slope below needs both the tangent and
    // its reciprocal to be usable numbers.
    if (A == 0 || A == 180) {
        xs[0] = px, ys[0] = 0, xs[1] = px, ys[1] = H;
        return 2;
    }
    if (A == 90 || A == 270) {
        xs[0] = 0, ys[0] = py, xs[1] = W, ys[1] = py;
        return 2;
    }
    const double t = std::tan(A * std::numbers::pi / 180.0);
    const double k = 1 / t;
    // The line is y = e + k * x, with e its height at the left border. For a 200 x 100 image, 45
    // degrees and progress 0.5, the anchor is (100, 50) and e = -50; left and right miss, while
    // top and bottom give (50, 0) and (150, 100).
    const double e = py - k * px;
    int n = 0;
    auto trial = [&](double x, double y, bool inside) {
        // The limit of two protects the callers' arrays, since a line through a corner passes the
        // test for both borders meeting there.
        if (inside && n < 2)
            xs[n] = x, ys[n] = y, ++n;
    };
    trial(0, e, e >= 0 && e <= H);
    const double right = e + W * k;
    trial(W, right, right >= 0 && right <= H);
    const double top = -e * t;
    trial(top, 0, top >= 0 && top <= W);
    const double bottom = (H - e) * t;
    trial(bottom, H, bottom >= 0 && bottom <= W);
    return n;
}

void CLightEffect::Overlay2Images(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* overlay) {
    detail::Image32 d, o;
    if (!detail::View32(dst, d) || !detail::View32(overlay, o) || !detail::SameSize(d, o))
        return;
    const size_t pixels = size_t(d.width) * size_t(d.height);
    unsigned char* p = d.bits;
    const unsigned char* q = o.bits;
    for (size_t i = 0; i < pixels; ++i, p += 4, q += 4) {
        const int a = q[3];
        if (a == 0)
            continue;
        // Straight alpha blend: overlay alpha 51 and white over 100 give (204 * 100 + 51 * 255) /
        // 255 = 131.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<unsigned char>(std::min(((255 - a) * p[c] + a * q[c]) / 255, 255));
    }
}

void CLightEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const,
                            double const& progress) {
    detail::Image32 d;
    if (!detail::View32(dst, d) || !std::isfinite(progress))
        return;
    const tagSIZE size{d.width, d.height};
    double xs[2], ys[2];
    const int ends = CalcuLineCoords(size, progress, xs, ys);
    if (ends == 0)
        return;
    // A single end is doubled so that the path below still has two defined points.
    if (ends == 1)
        xs[1] = xs[0], ys[1] = ys[0];
    QelVecLib::CQelPathStorage line;
    line.move_to(xs[0], ys[0]);
    line.line_to(xs[1], ys[1]);

    // The band, then its glow: each stroked in white into a clear white image and laid over dst.
    const int widths[2] = {m_bandWidth, m_glowWidth};
    for (int pass = 0; pass < 2; ++pass) {
        detail::DibBlock image(CreateSimple32BitsDIB(d.width, d.height, 0xFFFFFFFF, 0));
        if (!image)
            return;
        QelVecLib::CQelRenderVectorObj renderer;
        renderer.AddShapeStrokenPath(line, QelVecLib::CQelTransMatrix(), widths[pass], nullptr);
        renderer.FillSolidColor(image.get(), 0xFFFFFFFF, 1);
        // Only the second stroke is blurred, and m_glowWidth sets both its width and the blur. It
        // is laid over a dst that already contains the sharp band.
        if (pass == 1)
            QelVecLib::BlurShadowDIB(image.get(), m_glowWidth);
        Overlay2Images(dst, image.get());
    }
}

} // namespace QelImgEffectLib
