/*
 * Averages the source over a grid of blocks whose size falls as the progress rises, and ends by
 * copying the source unchanged. DoRender turns the progress into a block size and chooses between
 * Mosaic32BitsDIB and the plain copy. Both methods draw nothing unless the two images can be
 * viewed as 32-bit and have the same size.
 */
#include "effects/reveals/ThawingEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cstring>

namespace QelImgEffectLib {

CThawingEffect::CThawingEffect(int largestBlock) : m_largestBlock(largestBlock) {}
CThawingEffect::CThawingEffect(const CThawingEffect&) = default;
CThawingEffect& CThawingEffect::operator=(const CThawingEffect&) = default;
CThawingEffect::~CThawingEffect() = default;

void CThawingEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                              double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int a = detail::RoundHalfUp((1 - progress) * m_largestBlock);
    // With 40 as the largest block, progress 0.5 gives 20. Size 1 takes the copy, because the
    // mosaic would still average two by two pixels.
    if (a > 1) {
        Mosaic32BitsDIB(dst, src, a);
        return;
    }
    detail::CopyWholeDib(dst, src);
}

void CThawingEffect::Mosaic32BitsDIB(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int block) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    // The floor of 1 keeps the loops advancing when the block is 0 or negative.
    const int a = std::max(1, std::min({block, s.width, s.height}));
    for (int y = 0; y < s.height; y += a) {
        // Inclusive end: at height 10 and block 4 the rows are 0..4, 4..8 and 8..9, so the pixel
        // count is never 0.
        const int y2 = std::min(y + a, s.height - 1);
        for (int x = 0; x < s.width; x += a) {
            const int x2 = std::min(x + a, s.width - 1);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int yy = y; yy <= y2; ++yy) {
                const unsigned char* p = s.Pixel(x, yy);
                for (int xx = x; xx <= x2; ++xx, p += 4)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            const uint64_t count = uint64_t(y2 - y + 1) * uint64_t(x2 - x + 1);
            unsigned char mean[4];
            for (int c = 0; c < 4; ++c)
                mean[c] = static_cast<unsigned char>(sum[c] / count);
            for (int yy = y; yy <= y2; ++yy) {
                unsigned char* p = d.Pixel(x, yy);
                for (int xx = x; xx <= x2; ++xx, p += 4)
                    std::memcpy(p, mean, 4);
            }
        }
    }
}

} // namespace QelImgEffectLib
