/*
 * Slides a copy of the source item along a line instead of rendering a new image. RenderStep finds
 * the far end of the slide from the angle and the item's size, interpolates the step's position
 * between that end and the item's own place, then applies fading and, in object mode, clipping.
 * The source item itself is not changed.
 */
#include "animation/effects/MoveSliderTransition.h"

#include "animation/effects/StepItemBuild.h"
#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

// |v| rounded down with the sign of the old value.
int64_t SignedFloor(double magnitude, int64_t oldValue) {
    // The cap comes before the cast because converting a double too large for the integer type is
    // undefined.
    const double m = std::min(std::floor(std::fabs(magnitude)), double(INT32_MAX));
    const int64_t whole = static_cast<int64_t>(m);
    return oldValue < 0 ? -whole : whole;
}

// a + (b - a) x done / count, truncating towards zero.
LONG Between(int64_t a, int64_t b, int64_t done, int64_t count) {
    // The product is taken in 64 bits before dividing, so small steps keep their precision: from 0
    // to 100, step 1 of 3 gives 33.
    return AddClamped(a, (b - a) * done / count);
}

} // namespace

CMoveSliderTransition::CMoveSliderTransition()
    : CTransitionEffect("Move Slider", EffectFlags::kDefault, 152) {}

POINT CMoveSliderTransition::GetSlideEndPoint(POINT position, int width, int height) const {
    const double a = m_nAngle * 0.017453292519943295;
    const double c = std::cos(a), s = std::sin(a);
    // The offset points against the angle: at 0 degrees an item 200 wide ends 200 to the left, and
    // at 90 degrees one 100 high ends 100 below, as dy is negated on return.
    int64_t dx = c >= 0 ? -int64_t(width) : width;
    int64_t dy = s >= 0 ? -int64_t(height) : height;
    // Cosine and sine miss exact zero at right angles through rounding, so a tolerance guards the
    // divisions below.
    if (std::fabs(s) < 1e-12) {
        dy = 0;
    } else if (std::fabs(c) < 1e-12) {
        dx = 0;
    } else {
        // Distances along the angle to each side; the shorter one wins. For 200 x 100 at 45
        // degrees they are 282.8 and 141.4, so dy stays and dx is recomputed.
        const double rx = dx / c, ry = dy / s;
        if (std::fabs(rx) <= std::fabs(ry))
            dy = SignedFloor(rx * s + 0.5, dy);
        else
            dx = SignedFloor(ry * c + 0.5, dx);
    }
    return POINT{AddClamped(position.x, dx), AddClamped(position.y, -dy)};
}

POINT CMoveSliderTransition::GetStepPosition(POINT position, POINT end, int i, int n) const {
    // Keeps the divisor at 1 or more when n is 0 or negative.
    const int64_t count = std::max(n, 1);
    const int64_t done = int64_t(i) + 1;
    // An entering slide stops one part short of the item's place, a leaving one reaches the end
    // point. With n = 4, i = 3 stands at 4/5 of the way in, or at 4/4 of the way out.
    if (IsEntering())
        return POINT{Between(end.x, position.x, done, count + 1),
                     Between(end.y, position.y, done, count + 1)};
    return POINT{Between(position.x, end.x, done, count), Between(position.y, end.y, done, count)};
}

CObjItem* CMoveSliderTransition::RenderStep(const CObjItem* source, int i, int n) {
    if (!GetStepSourceImage(source))
        return nullptr;
    int w = 0, h = 0;
    source->GetSize(&w, &h);
    const POINT from{source->m_nX, source->m_nY};
    const POINT at = GetStepPosition(from, GetSlideEndPoint(from, w, h), i, n);
    try {
        auto moved = std::make_unique<CObjItem>(*source);
        moved->m_nX = at.x;
        moved->m_nY = at.y;
        if (HasFlags(EffectFlags::kFadeOn))
            moved->m_nTransparency = FadeTransparency(source, i, n);
        if (!HasFlags(EffectFlags::kObjectChosen))
            return moved.release();
        // The window is the source's rectangle before the move, so the copy seems to slide behind
        // its own frame. The moved copy is freed on return; only the clipped result goes to the
        // caller.
        const RECT own{from.x, from.y, AddClamped(from.x, w), AddClamped(from.y, h)};
        return ClipItemToRect(moved.get(), own);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
