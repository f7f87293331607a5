/*
 * Copies square blocks of src to dst in a random order that stays near a moving front. DoRender
 * lists the block origins in sweep order, then lets OrderedPicker hand out a share of them that
 * grows with progress. The random sequence restarts from the image size on each call, so a later
 * frame repeats the earlier picks and adds to them.
 */
#include "effects/reveals/DirectionSenseMosaicEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/framework/EffectRandom.h"
#include "effects/reveals/OrderedPicker.h"

#include <algorithm>
#include <new>
#include <vector>

namespace QelImgEffectLib {

CDirectionSenseMosaicEffect::CDirectionSenseMosaicEffect(int fieldSize, int direction)
    : CMosaicEffect(fieldSize), m_direction(direction) {}
CDirectionSenseMosaicEffect::CDirectionSenseMosaicEffect(const CDirectionSenseMosaicEffect&) =
    default;
CDirectionSenseMosaicEffect&
CDirectionSenseMosaicEffect::operator=(const CDirectionSenseMosaicEffect&) = default;
CDirectionSenseMosaicEffect::~CDirectionSenseMosaicEffect() = default;

void CDirectionSenseMosaicEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                           double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int size = std::max(m_fieldSize, 1);
    // Partial blocks at the right and bottom edges count too: 100 x 60 pixels with size 40 give 3
    // columns and 2 rows.
    const int64_t columns = detail::CeilDiv(s.width, size), rows = detail::CeilDiv(s.height, size);
    const int64_t total = columns * rows;
    const bool byRows = m_direction == 1 || m_direction == 3;
    struct Origin {
        int x, y;
    };
    try {
        std::vector<Origin> origins;
        origins.reserve(size_t(total));
        if (byRows) {
            // Rows from the top (1) or from the bottom (3), each left to right.
            for (int64_t i = 0; i < rows; ++i) {
                const int64_t r = m_direction == 3 ? rows - 1 - i : i;
                for (int64_t c = 0; c < columns; ++c)
                    origins.push_back({int(c * size), int(r * size)});
            }
        } else {
            // Columns from the left (0) or from the right (2), each top to bottom.
            for (int64_t i = 0; i < columns; ++i) {
                const int64_t c = m_direction == 2 ? columns - 1 - i : i;
                for (int64_t r = 0; r < rows; ++r)
                    origins.push_back({int(c * size), int(r * size)});
            }
        }
        const int64_t count = detail::ShareOf(total, progress);
        detail::CrtRandom random(byRows ? uint32_t(s.height) : uint32_t(s.width));
        // The window spans two full rows (or columns) of blocks. With 5 columns, the first pick is
        // among entries 0 .. 9, and entry 10 joins once one of them is taken.
        detail::OrderedPicker<Origin> picker(std::move(origins),
                                             size_t(2 * (byRows ? columns : rows)));
        for (int64_t n = 0; n < count; ++n) {
            // Choices() is read before Take() removes the entry. It shrinks near the end of the
            // list and would be 0, an invalid divisor, if count exceeded total.
            const Origin o = picker.Take(size_t(random.Next()) % picker.Choices());
            Copy32BitsBlock(dst, src, o.x, o.y, size, size);
        }
    } catch (const std::bad_alloc&) {
        // The block list could not be built: the destination keeps what was drawn.
    }
}

} // namespace QelImgEffectLib
