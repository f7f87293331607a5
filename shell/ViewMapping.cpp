/*
 * Converts between client, scroll and banner coordinates. Towards the banner, a point passes
 * through ClientToScroll and DocFromView, which clamp their results to 32 bits. The other way,
 * DocToView and DocToViewRect give 64-bit scroll coordinates, and ScrollToClient cuts a rectangle
 * to its bounds before narrowing it.
 */
#include "shell/ViewMapping.h"

#include <algorithm>
#include <climits>

namespace {

LONG Clamp32(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Zoom 3 takes 7 to 21; zoom -3 takes 7 to 2 and -7 to -2. Values from -1 to 1 leave the
// coordinate unchanged.
int64_t ToView(int64_t v, int zoom) {
    if (zoom >= 2)
        return v * zoom;
    if (zoom <= -2)
        return v / -zoom;
    return v;
}

} // namespace

POINT CViewMapping::ClientToScroll(POINT client) const {
    return POINT{Clamp32(int64_t(client.x) + m_ptScroll.x),
                 Clamp32(int64_t(client.y) + m_ptScroll.y)};
}

POINT CViewMapping::DocFromView(POINT scroll) const {
    int64_t x = int64_t(scroll.x) - m_rcBanner.left;
    int64_t y = int64_t(scroll.y) - m_rcBanner.top;
    // At zoom 4 the offsets -3 to 3 all give 0, because division truncates toward zero. At zoom -4
    // an offset of 3 gives 12.
    if (m_nZoom >= 2) {
        x /= m_nZoom;
        y /= m_nZoom;
    } else if (m_nZoom <= -2) {
        x *= -m_nZoom;
        y *= -m_nZoom;
    }
    return POINT{Clamp32(x), Clamp32(y)};
}

SViewPoint CViewMapping::DocToView(POINT doc) const {
    return SViewPoint{ToView(doc.x, m_nZoom) + m_rcBanner.left,
                      ToView(doc.y, m_nZoom) + m_rcBanner.top};
}

SViewRect CViewMapping::DocToViewRect(const SViewRect& doc) const {
    return SViewRect{
        ToView(doc.left, m_nZoom) + m_rcBanner.left, ToView(doc.top, m_nZoom) + m_rcBanner.top,
        ToView(doc.right, m_nZoom) + m_rcBanner.left, ToView(doc.bottom, m_nZoom) + m_rcBanner.top};
}

RECT CViewMapping::ScrollToClient(const SViewRect& scroll, const RECT& bounds) const {
    // Cutting comes before the casts: a rectangle that is not empty lies within bounds, so its
    // sides fit in LONG.
    const int64_t left = std::max<int64_t>(scroll.left - m_ptScroll.x, bounds.left);
    const int64_t top = std::max<int64_t>(scroll.top - m_ptScroll.y, bounds.top);
    const int64_t right = std::min<int64_t>(scroll.right - m_ptScroll.x, bounds.right);
    const int64_t bottom = std::min<int64_t>(scroll.bottom - m_ptScroll.y, bounds.bottom);
    if (right <= left || bottom <= top)
        return RECT{0, 0, 0, 0};
    return RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)};
}
