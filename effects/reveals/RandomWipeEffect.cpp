/*
 * Copies single pixels from src to dst in a random order fixed by the image size, so a frame at
 * higher progress contains the pixels of a lower one. DoRender lists the pixel indices, then draws
 * from the shrinking list.
 */
#include "effects/reveals/RandomWipeEffect.h"

#include "effects/framework/DibAccess.h"

#include <cstring>
#include <new>
#include <vector>

namespace QelImgEffectLib {

CRandomWipeEffect::CRandomWipeEffect() = default;
CRandomWipeEffect::CRandomWipeEffect(const CRandomWipeEffect&) = default;
CRandomWipeEffect& CRandomWipeEffect::operator=(const CRandomWipeEffect&) = default;
CRandomWipeEffect::~CRandomWipeEffect() = default;

void CRandomWipeEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                 double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int64_t total = int64_t(s.width) * s.height;
    // A larger total would not fit the 32-bit indices.
    if (total > int64_t(UINT32_MAX))
        return;
    // Positions in row order from the top, as pixel indices.
    std::vector<uint32_t> positions;
    try {
        positions.resize(size_t(total));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int64_t i = 0; i < total; ++i)
        positions[size_t(i)] = uint32_t(i);
    const int64_t count = detail::ShareOf(total, progress);
    // The generator's numbers are whole and stay below 2^53 through every step, so integer
    // arithmetic gives exactly what the floating-point remainder would, faster.
    const uint64_t twoTo31 = uint64_t(1) << 31;
    uint64_t c = uint64_t(s.width) + uint64_t(s.height);
    size_t remaining = positions.size();
    for (int64_t n = 0; n < count; ++n) {
        // For a 4 x 3 image c starts at 7: e is 239032, c becomes 478064, and 478064 % 12 picks
        // index 8, the pixel at x 0, y 2.
        const uint64_t e = (c * 32719 + 9999) % (twoTo31 - 1);
        // Folds e into 0 .. 2^31: the lower half gives even numbers, the upper half odd ones.
        c = e <= twoTo31 / 2 ? 2 * e : 2 * (twoTo31 - e) + 1;
        const size_t index = size_t(c % remaining);
        const uint32_t pos = positions[index];
        const int x = int(pos % uint32_t(s.width)), y = int(pos / uint32_t(s.width));
        std::memcpy(d.Pixel(x, y), s.Pixel(x, y), 4);
        // The last live index replaces the used one, so no pixel is drawn twice.
        positions[index] = positions[--remaining];
    }
}

} // namespace QelImgEffectLib
