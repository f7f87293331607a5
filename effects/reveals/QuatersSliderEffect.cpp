#include "effects/reveals/QuatersSliderEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cstring>

namespace QelImgEffectLib {

CQuatersSliderEffect::CQuatersSliderEffect() : m_reserved(0) {}
CQuatersSliderEffect::CQuatersSliderEffect(const CQuatersSliderEffect&) = default;
CQuatersSliderEffect& CQuatersSliderEffect::operator=(const CQuatersSliderEffect&) = default;
CQuatersSliderEffect::~CQuatersSliderEffect() = default;

void CQuatersSliderEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                    double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int W = s.width, H = s.height;
    const int a = W / 2, h = H / 2;
    // The right and bottom quarters are W - a wide and H - h high: on odd sizes they are one
    // pixel larger than the left and top ones, and slide by their own size so that the last
    // step is the source itself.
    const int right = W - a, bottom = H - h;
    auto share = [progress](int length) {
        return std::clamp(detail::RoundHalfUp(length * progress), 0, length);
    };
    // Top-left, from the left edge: source columns a - b .. a - 1 at columns 0 .. b - 1.
    const int b = share(a);
    for (int y = 0; y < h && b > 0; ++y)
        std::memcpy(d.Pixel(0, y), s.Pixel(a - b, y), size_t(b) * 4);
    // Top-right, from the top edge: source rows h - k .. h - 1 at rows 0 .. k - 1.
    const int k = share(h);
    for (int y = 0; y < k && right > 0; ++y)
        std::memcpy(d.Pixel(a, y), s.Pixel(a, h - k + y), size_t(right) * 4);
    // Bottom-left, from the bottom edge: source rows h .. h + kb - 1 at the bottom kb rows.
    const int kb = share(bottom);
    for (int y = 0; y < kb && a > 0; ++y)
        std::memcpy(d.Pixel(0, H - kb + y), s.Pixel(0, h + y), size_t(a) * 4);
    // Bottom-right, from the right edge: source columns a .. a + f - 1 at the last f columns.
    const int f = share(right);
    for (int y = h; y < H && f > 0; ++y)
        std::memcpy(d.Pixel(W - f, y), s.Pixel(a, y), size_t(f) * 4);
}

} // namespace QelImgEffectLib
