/*
 * Cuts the image into slats and copies the leading lines of each from src to dst, with the number
 * of lines growing with progress.
 */
#include "effects/reveals/JalousieEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>

namespace QelImgEffectLib {

CJalousieEffect::CJalousieEffect(bool verticalSlats, double const& fraction)
    : m_fraction(fraction), m_rows(verticalSlats ? 0 : 1) {}
CJalousieEffect::CJalousieEffect(const CJalousieEffect&) = default;
CJalousieEffect& CJalousieEffect::operator=(const CJalousieEffect&) = default;
CJalousieEffect::~CJalousieEffect() = default;

void CJalousieEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                               double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int length = m_rows ? s.height : s.width;
    // A slat is at least one line: a size that rounds to 0 would divide by zero.
    const int slat = std::max(detail::RoundHalfUp(length * m_fraction), 1);
    // Even at progress 0 one line of each slat is copied.
    const int open = std::max(detail::RoundHalfUp(slat * progress), 1);
    const int64_t slats = detail::CeilDiv(length, slat);
    for (int64_t k = 0; k < slats; ++k) {
        const int start = int(k * slat);
        // The last slat may be cut short: length 100 with slats of 15 gives 7 slats, the last from
        // 90, so fully open it copies 10 lines, not 15.
        const int extent = int(std::min<int64_t>(length, int64_t(start) + open) - start);
        if (m_rows)
            Copy32BitsBlock(dst, src, 0, start, s.width, extent);
        else
            Copy32BitsBlock(dst, src, start, 0, extent, s.height);
    }
}

} // namespace QelImgEffectLib
