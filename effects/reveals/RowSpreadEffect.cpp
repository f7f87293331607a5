#include "effects/reveals/RowSpreadEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cmath>

namespace QelImgEffectLib {

CRowSpreadEffect::CRowSpreadEffect(int type, double const& fraction)
    : m_fraction(fraction), m_type(type) {}
CRowSpreadEffect::CRowSpreadEffect(const CRowSpreadEffect&) = default;
CRowSpreadEffect& CRowSpreadEffect::operator=(const CRowSpreadEffect&) = default;
CRowSpreadEffect::~CRowSpreadEffect() = default;

void CRowSpreadEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const double p = progress;
    if (std::fabs(p - 1) < 5e-12) {
        detail::CopyWholeDib(dst, src);
        return;
    }
    const int W = s.width, H = s.height;
    const int aW = std::max(1, detail::RoundHalfUp(W * m_fraction));
    const int aH = std::max(1, detail::RoundHalfUp(H * m_fraction));
    const int64_t columnBands = detail::CeilDiv(W, aW), rowBands = detail::CeilDiv(H, aH);
    auto copy = [&](int64_t x, int64_t y, int64_t w, int64_t h) {
        // Blocks past the image are cut by the copy; keep the arguments in the int range.
        if (x >= W || y >= H || w <= 0 || h <= 0)
            return;
        Copy32BitsBlock(dst, src, int(x), int(y), int(std::min<int64_t>(w, W)),
                        int(std::min<int64_t>(h, H)));
    };
    // Size of a growing half: floor(2 p L + 0.5) below the middle, the whole length after it.
    auto firstHalf = [p](int length) {
        return p <= 0.5 ? std::clamp(detail::RoundHalfUp(2 * p * length), 0, length) : length;
    };
    auto secondHalf = [p](int length) {
        return p > 0.5 ? std::clamp(detail::RoundHalfUp(2 * (p - 0.5) * length), 0, length) : 0;
    };
    switch (m_type) {
    case 0: { // column bands filled one after another, each from the top
        const int64_t x = detail::ShareOf(columnBands * H, p);
        const int64_t b = x / H;
        copy(0, 0, aW * b, H);
        copy(aW * b, 0, std::min<int64_t>(W, aW * b + aW) - aW * b, x % H);
        break;
    }
    case 1: { // row bands filled one after another, each from the left
        const int64_t cells = rowBands * W;
        const double wanted = std::floor(p * double(cells));
        const int64_t x = !(wanted > 0) ? 0 : wanted >= double(cells) ? cells : int64_t(wanted);
        const int64_t b = x / W;
        copy(0, 0, W, aH * b);
        copy(0, aH * b, x % W, std::min<int64_t>(H, aH * (b + 1)) - aH * b);
        break;
    }
    case 2: { // even row bands from the left, then the odd ones from the right
        const int left = p < 0.5 ? std::clamp(detail::RoundHalfUp(2 * p * W), 0, W) : W;
        const int right = secondHalf(W);
        for (int64_t band = 0; band < rowBands; ++band) {
            const int64_t y = band * aH;
            if (band % 2 == 0)
                copy(0, y, left, aH);
            else
                copy(W - right, y, right, aH);
        }
        break;
    }
    case 3: { // even column bands from the top, then the odd ones from the bottom
        const int top = firstHalf(H), bottom = secondHalf(H);
        for (int64_t band = 0; band < columnBands; ++band) {
            const int64_t x = band * aW;
            if (band % 2 == 0)
                copy(x, 0, aW, top);
            else
                copy(x, H - bottom, aW, bottom);
        }
        break;
    }
    case 4:   // even column bands from the left, then odd ones from the right, whole bands
    case 5: { // the same with row bands
        const bool columns = m_type == 4;
        const int length = columns ? W : H;
        const int64_t band = columns ? aW : aH, bands = columns ? columnBands : rowBands;
        auto copyBand = [&](int64_t k) {
            if (columns)
                copy(k * band, 0, band, H);
            else
                copy(0, k * band, W, band);
        };
        const int64_t first = detail::CeilDiv(firstHalf(length), band);
        for (int64_t k = 0; k < std::min(first, bands); k += 2)
            copyBand(k);
        if (p > 0.5) {
            const int64_t last = std::min(detail::CeilDiv(secondHalf(length), band), bands);
            for (int64_t k = bands - 1; k >= bands - last; --k)
                if (k % 2 == 1)
                    copyBand(k);
        }
        break;
    }
    case 6: { // even column bands from the left, then even row bands from the right
        const int64_t first = detail::CeilDiv(firstHalf(W), aW);
        for (int64_t k = 0; k < std::min(first, columnBands); k += 2)
            copy(k * aW, 0, aW, H);
        if (p > 0.5) {
            const int d = secondHalf(W);
            for (int64_t k = 0; k < rowBands; k += 2)
                copy(W - d, k * aH, d, aH);
        }
        break;
    }
    case 7: { // even row bands from the top, then even column bands rising from the bottom
        const int64_t first = detail::CeilDiv(firstHalf(H), aH);
        for (int64_t k = 0; k < std::min(first, rowBands); k += 2)
            copy(0, k * aH, W, aH);
        if (p > 0.5) {
            const int d = secondHalf(H);
            for (int64_t k = 0; k < columnBands; k += 2)
                copy(k * aW, H - d, aW, d);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace QelImgEffectLib
