/*
 * Copies one-pixel columns or rows from src to dst in random order. DoRender turns the mode into
 * an axis, a list order and a window size, then OrderedPicker hands out lines without repeats. The
 * seed is the line count, so successive frames replay the same order and extend it.
 */
#include "effects/reveals/NarrowBarsEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/framework/EffectRandom.h"
#include "effects/reveals/OrderedPicker.h"

#include <new>
#include <vector>

namespace QelImgEffectLib {

CNarrowBarsEffect::CNarrowBarsEffect(int mode) : m_mode(mode) {}
CNarrowBarsEffect::CNarrowBarsEffect(const CNarrowBarsEffect&) = default;
CNarrowBarsEffect& CNarrowBarsEffect::operator=(const CNarrowBarsEffect&) = default;
CNarrowBarsEffect::~CNarrowBarsEffect() = default;

void CNarrowBarsEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                                 double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const bool rows = m_mode == 1 || m_mode == 3 || m_mode == 5;
    const bool reversed = m_mode == 4 || m_mode == 5;
    const int lines = rows ? s.height : s.width;
    try {
        std::vector<int> order(size_t(lines), 0);
        for (int i = 0; i < lines; ++i)
            order[size_t(i)] = reversed ? lines - 1 - i : i;
        const bool anyLine = m_mode == 0 || m_mode == 1;
        detail::OrderedPicker<int> picker(std::move(order), anyLine ? size_t(lines) : 32);
        const int64_t count = detail::ShareOf(lines, progress);
        // The braces matter: with parentheses this would declare a function taking a uint32_t.
        detail::CrtRandom random{uint32_t(lines)};
        for (int64_t n = 0; n < count; ++n) {
            const int line = picker.Take(size_t(random.Next()) % picker.Choices());
            if (rows)
                Copy32BitsBlock(dst, src, 0, line, s.width, 1);
            else
                Copy32BitsBlock(dst, src, line, 0, 1, s.height);
        }
    } catch (const std::bad_alloc&) {
        // No line list: the destination keeps what was drawn.
    }
}

} // namespace QelImgEffectLib
