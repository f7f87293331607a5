#include "effects/reveals/SideRollEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace QelImgEffectLib {

namespace {

constexpr double kPi = std::numbers::pi;
// Share of the rolled-away length that the roll's radius may reach.
constexpr double kRollShare = 0.3785595022158506;
// 5 pi / 2, as the back of the right and bottom rolls uses it past the middle.
constexpr double kFivePiHalves = 7.85398163397448279;

enum class Variant { Left, Top, Right, Bottom };

// 2 atan(sqrt(num) / den), the half-turn of the paper at a point of the roll. Rounding can make
// num a hair below 0 and den 0 at the roll's edge: both are taken at their limits, never NaN.
double RollAngle(double num, double den) {
    num = std::max(num, 0.0);
    if (!(den > 0))
        return kPi;
    return 2 * std::atan(std::sqrt(num) / den);
}

// Source position along the axis for a real position, cut to 0 .. L - 1.
int Clamp(double v, int L) {
    return detail::ClampToInt(v, 0, L - 1);
}

struct Roll {
    detail::Image32 d, s;
    bool rows; // the roll runs along the rows (top and bottom)

    int Across() const { return rows ? d.width : d.height; }
    unsigned char* Dst(int k, int j) const { return rows ? d.Pixel(j, k) : d.Pixel(k, j); }
    const unsigned char* Src(int k, int j) const { return rows ? s.Pixel(j, k) : s.Pixel(k, j); }
};

} // namespace

CSideRollEffect::CSideRollEffect(int side, double const& fraction)
    : m_side(side), m_fraction(fraction) {}
CSideRollEffect::CSideRollEffect(const CSideRollEffect&) = default;
CSideRollEffect& CSideRollEffect::operator=(const CSideRollEffect&) = default;
CSideRollEffect::~CSideRollEffect() = default;

tagSIZE CSideRollEffect::CalcuDIBDimension(BITMAPINFOHEADER* src, double const& progress) {
    const int W = src->biWidth, H = src->biHeight;
    auto shown = [&](int length) {
        return std::clamp(detail::RoundHalfUp(length * progress), 0, std::max(length, 0));
    };
    switch (m_side) {
    case 0:
    case 2:
        return {shown(W), H};
    case 1:
    case 3:
        return {W, shown(H)};
    default:
        return {W, H};
    }
}

void CSideRollEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                               double const& progress) {
    switch (m_side) {
    case 0:
        RollFromLeft(dst, src, progress);
        break;
    case 1:
        RollFromTop(dst, src, progress);
        break;
    case 2:
        RollFromRight(dst, src, progress);
        break;
    case 3:
        RollFromBottom(dst, src, progress);
        break;
    default:
        break;
    }
}

namespace {

// Renders one variant. Along the axis k is the destination position (from the left or top),
// L the source length, c the destination length and R the roll's radius; each pixel of the roll
// zone is its front source pixel, darkened away from the roll's middle, composited over its back
// source pixel.
void RenderRoll(CSideRollEffect& effect, BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src,
                double progress, Variant variant) {
    Roll roll;
    roll.rows = variant == Variant::Top || variant == Variant::Bottom;
    if (!detail::View32(dst, roll.d) || !detail::View32(src, roll.s))
        return;
    const int L = roll.rows ? roll.s.height : roll.s.width;
    const int c = std::clamp(detail::RoundHalfUp(L * progress), 0, L);
    // The destination must have the size CalcuDIBDimension gives for this roll.
    const int destLength = roll.rows ? roll.d.height : roll.d.width;
    const bool acrossMatches =
        roll.rows ? roll.d.width == roll.s.width : roll.d.height == roll.s.height;
    if (destLength != c || !acrossMatches)
        return;
    const int across = roll.Across();
    const double R =
        std::max(0.0, std::min((L - c) * kRollShare, L * effect.m_fraction)); // NaN gives 0
    const bool nearEnd = variant == Variant::Right || variant == Variant::Bottom;

    int flatFrom, flatTo, M;
    if (variant == Variant::Left) {
        flatFrom = 0, flatTo = std::max(0, detail::ClampToInt(c - R, 0, c));
        M = detail::ClampToInt(c - R / 2 + 0.5, INT32_MIN, INT32_MAX);
    } else if (variant == Variant::Top) {
        flatFrom = 0, flatTo = std::max(0, detail::ClampToInt(c - R + 0.5, 0, c));
        M = detail::RoundHalfUp(c - R / 2);
    } else {
        flatFrom = std::min(detail::RoundHalfUp(R), L), flatTo = c;
        M = detail::ClampToInt(std::floor((R + 1) / 2), INT32_MIN, INT32_MAX);
    }

    for (int k = 0; k < c; ++k) {
        if (k >= flatFrom && k < flatTo) {
            const int pos = Clamp(nearEnd ? double(k) + L - c : double(k), L);
            for (int j = 0; j < across; ++j)
                std::memcpy(roll.Dst(k, j), roll.Src(pos, j), 4);
            continue;
        }
        int front, back;
        if (!nearEnd) {
            const double g = std::max(double(k), c - R);
            const double theta = RollAngle((c - g) * (g - c + R), c - g);
            front = Clamp(std::floor(c - 1 + (R * (1.5 * kPi - theta - 1) + 1) / 2), L);
            if (variant == Variant::Left) {
                const double b = k <= M ? c - 1 + (R * (theta + 1.5 * kPi - 1) + 1) / 2
                                        : c - 1 + (R * (theta - kPi / 4 - 1) + 1) / 2;
                back = Clamp(std::trunc(b), L);
                if (k > M)
                    back = std::min(back, front);
            } else {
                const double b = k < M ? c - 1 + (R * (theta + 1.5 * kPi - 1) + 1) / 2
                                       : c - 1 + (R * (theta - kPi / 2 - 1) + 1) / 2;
                back = Clamp(std::trunc(b), L);
            }
        } else {
            const double theta = RollAngle(k * (R - k), R - k);
            const double V = k < M ? kPi / 2 : kFivePiHalves;
            front = Clamp(std::floor(L - c - 1 - R * (theta + kPi / 2 - 1) / 2 + 0.5), L);
            back = Clamp(std::floor(L - c - 1 - R * (V - theta - 1) / 2 + 0.5), L);
        }
        const int dark = int(std::min<int64_t>(4 * std::llabs(int64_t(k) - M), 255));
        for (int j = 0; j < across; ++j) {
            const unsigned char* f = roll.Src(front, j);
            const unsigned char* b = roll.Src(back, j);
            unsigned char* out = roll.Dst(k, j);
            const unsigned char alpha = effect.CalcuOpacity(b[3], f[3]);
            for (int ch = 0; ch < 3; ++ch) {
                const auto lit = static_cast<unsigned char>(std::max(f[ch] - dark, 0));
                out[ch] = effect.CalcuRGBValue(b[3], f[3], b[ch], lit, alpha);
            }
            out[3] = alpha;
        }
    }
}

} // namespace

void CSideRollEffect::RollFromLeft(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress) {
    RenderRoll(*this, dst, src, progress, Variant::Left);
}
void CSideRollEffect::RollFromTop(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress) {
    RenderRoll(*this, dst, src, progress, Variant::Top);
}
void CSideRollEffect::RollFromRight(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, double progress) {
    RenderRoll(*this, dst, src, progress, Variant::Right);
}
void CSideRollEffect::RollFromBottom(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src,
                                     double progress) {
    RenderRoll(*this, dst, src, progress, Variant::Bottom);
}

} // namespace QelImgEffectLib
