#include "model/paint/GradientGeometry.h"

#include "qel/transform/QelGradients.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// floor(v - 0.5) as an int. An angle near a right angle from a damaged file makes tan huge:
// such points are clamped so they still convert safely.
LONG RoundDownHalf(double v) {
    constexpr double kLimit = 1 << 24;
    const double r = std::floor(v - 0.5);
    return static_cast<LONG>(r > -kLimit ? (r < kLimit ? r : kLimit) : -kLimit);
}

} // namespace

void GetGradientLine(int width, int height, int angle, POINT& start, POINT& end) {
    const LONG w1 = width - 1, h1 = height - 1;
    switch (angle) {
    case 0:
        start = {0, 0}, end = {w1, 0};
        return;
    case 90:
        start = {0, h1}, end = {0, 0};
        return;
    case 180:
        start = {w1, 0}, end = {0, 0};
        return;
    case 270:
        start = {0, 0}, end = {0, h1};
        return;
    default:
        break;
    }
    const double t = std::fabs(std::tan(angle * std::numbers::pi / 180));
    const double d = std::atan2(double(height), double(width)) * 180 / std::numbers::pi;
    const double p = width / 2.0, q = height / 2.0;
    const LONG xUp = RoundDownHalf(p + q / t), xDown = RoundDownHalf(p - q / t);
    const LONG yUp = RoundDownHalf(q + p * t), yDown = RoundDownHalf(q - p * t);
    // The line meets the left and right edges within d degrees of the x axis and the top and
    // bottom edges elsewhere. Those ranges end at 180 - d and 360 - d: ending them at 90 + d and
    // 270 + d would put the ends outside a non-square image for some angles, stretching the
    // gradient there while the mirrored angle is not.
    if (angle <= d)
        start = {0, yUp}, end = {w1, yDown};
    else if (angle < 90)
        start = {xDown, h1}, end = {xUp, 0};
    else if (angle <= 180 - d)
        start = {xUp, h1}, end = {xDown, 0};
    else if (angle < 180)
        start = {w1, yUp}, end = {0, yDown};
    else if (angle < d + 180)
        start = {w1, yDown}, end = {0, yUp};
    else if (angle < 270)
        start = {xUp, 0}, end = {xDown, h1};
    else if (angle < 360 - d)
        start = {xDown, 0}, end = {xUp, h1};
    else
        start = {0, yDown}, end = {w1, yUp};
}

SGradientGeometry GetGradientGeometry(int mode, int width, int height, int angle) {
    SGradientGeometry g;
    switch (mode) {
    case kLinearGradient:
    case kReflectedGradient:
        GetGradientLine(width, height, angle, g.start, g.end);
        break;
    case kRadialGradient:
    case kAngleGradient:
    case kDiamondGradient:
        g.center = {width / 2, height / 2};
        g.angle = mode == kRadialGradient ? 0 : angle;
        g.radius = mode == kAngleGradient ? 0 : std::max(width / 2, height / 2);
        break;
    default:
        break;
    }
    return g;
}

std::unique_ptr<CQelGradientBase> CreateGradientRenderer(const CQelGradientColorsDefine& define,
                                                         int reverse, int mode, int width,
                                                         int height, int angle) {
    const SGradientGeometry g = GetGradientGeometry(mode, width, height, angle);
    const BYTE rev = reverse != 0;
    const int pixels = CQelGradientBase::kReplacePixels;
    switch (mode) {
    case kLinearGradient:
        return std::make_unique<CQelLinearGradient>(define, rev, pixels, g.start.x, g.start.y,
                                                    g.end.x, g.end.y);
    case kReflectedGradient:
        return std::make_unique<CQelReflectedGradient>(define, rev, pixels, g.start.x, g.start.y,
                                                       g.end.x, g.end.y);
    case kRadialGradient:
        return std::make_unique<CQelRadialGradient>(define, rev, pixels, g.center.x, g.center.y,
                                                    g.radius);
    case kAngleGradient:
        return std::make_unique<CQelAngleGradient>(define, rev, pixels, g.center.x, g.center.y,
                                                   g.angle);
    case kDiamondGradient:
        return std::make_unique<CQelDiamondGradient>(define, rev, pixels, g.center.x, g.center.y,
                                                     g.angle, g.radius);
    default:
        return nullptr;
    }
}
