#include "effects/reveals/BarsEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace QelImgEffectLib {

namespace {

// For each of `length` lines: true when it lies in an odd bar. Bar k (from 1) ends at line
// floor(length x fraction x k + 0.5). The bar of a line is found directly rather than by
// walking the bars, so a tiny fraction cannot make the walk endless; a fraction of 0 or less
// makes the whole image one bar.
std::vector<char> OddBars(int length, double fraction) {
    if (!(fraction > 0))
        fraction = 1;
    const double step = length * fraction;
    auto end = [step](double k) { return std::floor(step * k + 0.5); };
    std::vector<char> odd(size_t(length), 1);
    for (int pos = 0; pos < length; ++pos) {
        // The first bar that ends after pos: k >= (pos + 0.5) / step; rounding is corrected by
        // a bounded look at the neighbours.
        double k = std::max(1.0, std::ceil((pos + 0.5) / step));
        for (int i = 0; i < 3 && k > 1 && end(k - 1) > pos; ++i)
            k -= 1;
        for (int i = 0; i < 3 && end(k) <= pos; ++i)
            k += 1;
        odd[size_t(pos)] = std::fmod(k, 2.0) == 1.0;
    }
    return odd;
}

} // namespace

CBarsEffect::CBarsEffect(bool horizontal, double fraction)
    : m_fraction(fraction), m_horizontal(horizontal) {}
CBarsEffect::CBarsEffect(const CBarsEffect&) = default;
CBarsEffect& CBarsEffect::operator=(const CBarsEffect&) = default;
CBarsEffect::~CBarsEffect() = default;

void CBarsEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                           double const& progress) {
    if (m_horizontal)
        CreateHorzBarSlide(dst, src, progress);
    else
        CreateVertBarSlide(dst, src, progress);
}

void CBarsEffect::CreateHorzBarSlide(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src,
                                     double progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int W = s.width;
    const int a = std::clamp(detail::RoundHalfUp(W * progress), 0, W);
    if (a == 0)
        return;
    const std::vector<char> odd = OddBars(s.height, m_fraction);
    for (int y = 0; y < s.height; ++y) {
        if (odd[size_t(y)])
            std::memcpy(d.Pixel(W - a, y), s.Pixel(0, y), size_t(a) * 4);
        else
            std::memcpy(d.Pixel(0, y), s.Pixel(W - a, y), size_t(a) * 4);
    }
}

void CBarsEffect::CreateVertBarSlide(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src,
                                     double progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int W = s.width, H = s.height;
    const int a = std::clamp(detail::RoundHalfUp(H * progress), 0, H);
    if (a == 0)
        return;
    const std::vector<char> odd = OddBars(W, m_fraction);
    for (int y = 0; y < H; ++y) {
        // Odd bars show source row y - (H - a) from row H - a on; even bars source row
        // H - a + y above row a.
        const bool oddShows = y >= H - a, evenShows = y < a;
        if (!oddShows && !evenShows)
            continue;
        for (int x = 0; x < W;) {
            const bool isOdd = odd[size_t(x)];
            int end = x + 1;
            while (end < W && bool(odd[size_t(end)]) == isOdd)
                ++end;
            if (isOdd ? oddShows : evenShows) {
                const int row = isOdd ? y - (H - a) : H - a + y;
                std::memcpy(d.Pixel(x, y), s.Pixel(x, row), size_t(end - x) * 4);
            }
            x = end;
        }
    }
}

} // namespace QelImgEffectLib
