#include "qel/transform/QelGradients.h"

#include "qel/transform/QelFastMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// 1 / radius; a radius of 0 or less puts every pixel but the centre at the end.
float InverseRadius(double radius) {
    return radius > 0 ? static_cast<float>(1 / radius) : 1e30f;
}

// Distance from (cx, cy) to the farthest pixel centre of a width x height image.
double FarthestCorner(double cx, double cy, int width, int height) {
    const double dx = std::max(std::fabs(cx), std::fabs(width - 1 - cx));
    const double dy = std::max(std::fabs(cy), std::fabs(height - 1 - cy));
    return std::hypot(dx, dy);
}

} // namespace

CQelLinearGradient::CQelLinearGradient(const CQelGradientColorsDefine& define, BYTE reverse,
                                       int mode, int startX, int startY, int endX, int endY)
    : CQelGradientBase(define, reverse, mode), m_sx(startX), m_sy(startY),
      m_dx(double(endX) - startX), m_dy(double(endY) - startY), m_len2(m_dx * m_dx + m_dy * m_dy) {}

double CQelLinearGradient::GetSpan(int, int) const {
    return std::sqrt(m_len2);
}

void CQelLinearGradient::ComputeRow(float* t, int y, int width) const {
    // The projection of the pixel onto S-E, as a fraction of its length; a zero-length line puts
    // every pixel at the start.
    const float base = m_len2 > 0 ? float((-m_sx * m_dx + (y - m_sy) * m_dy) / m_len2) : 0.0f;
    const float step = m_len2 > 0 ? float(m_dx / m_len2) : 0.0f;
    for (int x = 0; x < width; ++x)
        t[x] = base + step * float(x);
}

double CQelReflectedGradient::GetSpan(int width, int height) const {
    return CQelLinearGradient::GetSpan(width, height) / 2;
}

void CQelReflectedGradient::ComputeRow(float* t, int y, int width) const {
    CQelLinearGradient::ComputeRow(t, y, width);
    for (int x = 0; x < width; ++x)
        t[x] = 1.0f - std::fabs(2.0f * t[x] - 1.0f);
}

CQelRadialGradient::CQelRadialGradient(const CQelGradientColorsDefine& define, BYTE reverse,
                                       int mode, int centerX, int centerY, int radius)
    : CQelGradientBase(define, reverse, mode), m_cx(centerX), m_cy(centerY), m_radius(radius) {}

double CQelRadialGradient::GetSpan(int, int) const {
    return std::max(m_radius, 1.0);
}

void CQelRadialGradient::ComputeRow(float* t, int y, int width) const {
    const float inv = InverseRadius(m_radius);
    const float dy = float(y - m_cy), dy2 = dy * dy, cx = float(m_cx);
    for (int x = 0; x < width; ++x) {
        const float dx = float(x) - cx;
        t[x] = std::sqrt(dx * dx + dy2) * inv;
    }
}

CQelAngleGradient::CQelAngleGradient(const CQelGradientColorsDefine& define, BYTE reverse, int mode,
                                     int centerX, int centerY, int angle)
    : CQelGradientBase(define, reverse, mode), m_cx(centerX), m_cy(centerY),
      m_angle(((angle % 360 + 360) % 360) * kTwoPi / 360) {}

double CQelAngleGradient::GetSpan(int width, int height) const {
    return kTwoPi * std::max(FarthestCorner(m_cx, m_cy, width, height), 1.0);
}

void CQelAngleGradient::ComputeRow(float* t, int y, int width) const {
    // Counter-clockwise on screen is towards smaller y.
    const float up = float(m_cy - y), cx = float(m_cx);
    const float start = float(m_angle / kTwoPi), perTurn = float(1 / kTwoPi);
    for (int x = 0; x < width; ++x) {
        // In -1.5 .. 0.5: the atan2 turn minus the start turn (0 .. 1).
        float turn = QelFastAtan2(up, float(x) - cx) * perTurn - start;
        turn = turn < 0 ? turn + 1 : turn;
        t[x] = turn < 0 ? turn + 1 : turn;
    }
}

CQelDiamondGradient::CQelDiamondGradient(const CQelGradientColorsDefine& define, BYTE reverse,
                                         int mode, int centerX, int centerY, int angle, int radius)
    : CQelGradientBase(define, reverse, mode), m_cx(centerX), m_cy(centerY),
      m_cos(std::cos(angle * kTwoPi / 360)), m_sin(std::sin(angle * kTwoPi / 360)),
      m_radius(radius) {}

double CQelDiamondGradient::GetSpan(int, int) const {
    return std::max(m_radius, 1.0);
}

void CQelDiamondGradient::ComputeRow(float* t, int y, int width) const {
    // The pixel in a frame turned by the angle (y up), measured by |u| + |v|.
    const float inv = InverseRadius(m_radius);
    const float up = float(m_cy - y), cx = float(m_cx);
    const float c = float(m_cos), s = float(m_sin);
    for (int x = 0; x < width; ++x) {
        const float dx = float(x) - cx;
        const float u = dx * c + up * s;
        const float v = up * c - dx * s;
        t[x] = (std::fabs(u) + std::fabs(v)) * inv;
    }
}
