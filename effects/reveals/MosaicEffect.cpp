/*
 * Copies a share of the image's square blocks from src to dst, drawn at random without repetition.
 * DoRender seeds its generator from the image size on each call, so at rising progress a frame
 * repeats the picks of the one before and adds more.
 */
#include "effects/reveals/MosaicEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/framework/EffectRandom.h"

#include <algorithm>
#include <new>
#include <vector>

namespace QelImgEffectLib {

CMosaicEffect::CMosaicEffect(int fieldSize) : m_fieldSize(fieldSize) {}
CMosaicEffect::CMosaicEffect(const CMosaicEffect&) = default;
CMosaicEffect& CMosaicEffect::operator=(const CMosaicEffect&) = default;
CMosaicEffect::~CMosaicEffect() = default;

void CMosaicEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                             double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int size = std::max(m_fieldSize, 1);
    const int64_t columns = detail::CeilDiv(s.width, size), rows = detail::CeilDiv(s.height, size);
    const int64_t total = columns * rows;
    struct Origin {
        int x, y;
    };
    std::vector<Origin> origins;
    try {
        // Reserving the full list here keeps the push_back calls below from reallocating, so they
        // cannot throw outside the try block.
        origins.reserve(size_t(total));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int64_t r = 0; r < rows; ++r)
        for (int64_t c = 0; c < columns; ++c)
            origins.push_back({int(c * size), int(r * size)});
    const int64_t count = detail::ShareOf(total, progress);
    detail::CrtRandom random(uint32_t(s.width) + uint32_t(s.height));
    size_t remaining = origins.size();
    for (int64_t n = 0; n < count; ++n) {
        const size_t index = size_t(random.Next()) % remaining;
        Copy32BitsBlock(dst, src, origins[index].x, origins[index].y, size, size);
        // The last live entry fills the gap, so no block is drawn twice and removal takes constant
        // time; the list order is lost, which does not matter here.
        origins[index] = origins[--remaining];
    }
}

} // namespace QelImgEffectLib
