// Where the editing view shows the banner: the conversions between client coordinates (of the
// viewport), scroll coordinates (client plus the scroll position) and banner coordinates at the
// view's zoom. Banner coordinates use the whole 32-bit range, and eight times that does not fit
// in 32 bits, so view coordinates are kept in 64 bits.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

struct SViewPoint {
    int64_t x = 0;
    int64_t y = 0;
};

// Right and bottom exclusive.
struct SViewRect {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

class CViewMapping {
public:
    int m_nZoom = 1;        // 1, 2..8 enlarged, -2..-8 reduced
    RECT m_rcBanner{};      // the zoomed banner in scroll coordinates
    POINT m_ptScroll{0, 0}; // scroll coordinates of the viewport's top-left pixel

    POINT ClientToScroll(POINT client) const;
    // A scroll point in banner coordinates: enlarged views divide truncating toward zero,
    // reduced views multiply; held within the 32-bit range.
    POINT DocFromView(POINT scroll) const;
    // A banner point in scroll coordinates: enlarged views multiply, reduced views divide
    // truncating toward zero.
    SViewPoint DocToView(POINT doc) const;
    // The same on the four sides of a banner rectangle.
    SViewRect DocToViewRect(const SViewRect& doc) const;
    // The scroll rectangle in client coordinates, cut to `bounds` (client coordinates); empty
    // when they do not meet.
    RECT ScrollToClient(const SViewRect& scroll, const RECT& bounds) const;
};
