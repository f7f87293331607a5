// Selection marks, handles and the handle hit test of an object item.

#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/object/MarkCanvas.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGear.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// Half the side of a handle square, and how near a point must come to catch a handle.
constexpr int kHandleHalf = 3;
constexpr int kCentreRadius = 4;
constexpr int kKnobHalf = 4;
// Added to the arm after the box has been scaled, so the knob stands this many pixels past the box
// at any zoom.
constexpr double kArmBeyondBox = 30.0;

// floor(v), held within the range of a 32-bit coordinate (NaN gives 0).
LONG FloorToLong(double v) {
    // NaN is the one value unequal to itself. It has to leave here because clamp would pass it on,
    // and casting it to an integer is undefined.
    if (!(v == v))
        return 0;
    return static_cast<LONG>(std::clamp(std::floor(v), double(INT32_MIN), double(INT32_MAX)));
}

const CElementBase* ContentOf(const CObjItem& item) {
    return item.GetObject() ? item.GetObject()->GetContent() : nullptr;
}

// The content's handle positions in banner coordinates.
void GetHandles(const CElementBase& content, std::vector<double>& xs, std::vector<double>& ys) {
    // A negative count is taken as 0, so the resize calls below never see a huge unsigned size.
    const int count = std::max(content.GetHandleCount(), 0);
    // The outline writes up to 8 entries whatever its count.
    xs.assign(size_t(std::max(count, 8)), 0.0);
    ys.assign(xs.size(), 0.0);
    content.GetHandlePoints(xs.data(), ys.data());
    // Entries written past the reported count are dropped here, so callers can use xs.size() as
    // the number of handles.
    xs.resize(size_t(count));
    ys.resize(size_t(count));
}

} // namespace

// The item must have a drawable: it is dereferenced without a test.
POINT ShadowPosition(const CObjItem& item) {
    const CDibObject* object = item.GetObject();
    return POINT{AddClamped(item.m_nX, object->m_nShadowOffsetX),
                 AddClamped(item.m_nY, object->m_nShadowOffsetY)};
}

// Positive zooms multiply and negative ones divide: 3 gives 3.0, 0 gives 1.0 and -2 gives 0.5. The
// conversion to double comes before the negation, so the lowest int does not overflow.
double ZoomScale(int zoom) {
    if (zoom >= 1)
        return zoom;
    return zoom == 0 ? 1.0 : 1.0 / -double(zoom);
}

// The arm starts at the middle of the scaled box and is half the box's width plus kArmBeyondBox
// long. For bounds 0, 0, 100, 60 at scale 1, origin 0 and no rotation, the centre is (50, 30), the
// arm 80 and the end (130, 30). At 90 degrees the end is (50, -50): the sine is subtracted because
// y grows downwards.
SRotateHandle GetRotateHandle(const double b[4], double rotationDegrees, double k, POINT origin) {
    const double l = b[0], t = b[1], r = b[2], bottom = b[3];
    const double cx = std::floor(((r + l) * k + 1) * 0.5 + origin.x);
    const double cy = std::floor(origin.y + (bottom + t) * k * 0.5 + 0.5);
    const double ax = k * r + origin.x - cx;
    // Only what rounding cy left over, at most half a pixel, so the box's height hardly affects
    // the arm.
    const double ay = origin.y + (bottom + t) * k * 0.5 - cy;
    const double arm = std::sqrt(ax * ax + ay * ay) + kArmBeyondBox;
    const double theta = rotationDegrees * kDegreesToRadians;
    return SRotateHandle{POINT{FloorToLong(cx), FloorToLong(cy)},
                         POINT{FloorToLong(cx + std::cos(theta) * arm + 0.5),
                               FloorToLong(cy - std::sin(theta) * arm + 0.5)}};
}

void CObjItem::DrawSelectionMark(CMarkCanvas* dc, POINT origin, int zoom, bool last) const {
    const CElementBase* content = ContentOf(*this);
    if (!dc || !content)
        return;
    const double k = ZoomScale(zoom);
    std::vector<double> xs, ys;
    GetHandles(*content, xs, ys);
    const COLORREF colour = last ? kLastSelectionColour : kSelectionColour;
    for (size_t i = 0; i < xs.size(); ++i) {
        const LONG px = FloorToLong(k * xs[i] + origin.x + 0.5);
        const LONG py = FloorToLong(k * ys[i] + origin.y + 0.5);
        // px and py may already sit at the 32-bit limit, where a plain addition would overflow.
        dc->FillRect(RECT{AddClamped(px, -kHandleHalf), AddClamped(py, -kHandleHalf),
                          AddClamped(px, kHandleHalf), AddClamped(py, kHandleHalf)},
                     colour);
    }
    // Of several selected items only the last one gets the rotation arm.
    if (last)
        DrawHandles(dc, origin, k);
}

void CObjItem::DrawHandles(CMarkCanvas* dc, POINT origin, double scale) const {
    const CElementBase* content = ContentOf(*this);
    const CPathGear* outline = content ? content->GetPathGear() : nullptr;
    // Lines and curves turn by their end points, not by a rotation handle.
    if (!dc || !outline || !outline->IsClosed())
        return;
    double bounds[4];
    GetOutlineBounds(bounds);
    const SRotateHandle h = GetRotateHandle(bounds, content->m_dRotation, scale, origin);
    const POINT c = h.centre, e = h.end;
    // Centre dot, line, then icon: each is painted over the one before, so the icon covers the
    // line's end.
    dc->FillEllipse(RECT{AddClamped(c.x, -kCentreRadius), AddClamped(c.y, -kCentreRadius),
                         AddClamped(c.x, kCentreRadius), AddClamped(c.y, kCentreRadius)},
                    kLastSelectionColour);
    dc->DrawDottedLine(c, e, kRotateArmColour);
    dc->DrawIcon(kRotateHandleIconId, RECT{AddClamped(e.x, -kKnobHalf), AddClamped(e.y, -kKnobHalf),
                                           AddClamped(e.x, kKnobHalf), AddClamped(e.y, kKnobHalf)});
}

int CObjItem::HandleFromPoint(POINT point, double scale) const {
    const CElementBase* content = ContentOf(*this);
    if (!content)
        return kNoHandle;
    std::vector<double> xs, ys;
    GetHandles(*content, xs, ys);
    // Compared in banner pixels, before any scaling. The lowest index wins where handles overlap,
    // and all of them go before the rotation handle.
    for (size_t i = 0; i < xs.size(); ++i)
        if (std::fabs(xs[i] - point.x) <= kHandleHalf && std::fabs(ys[i] - point.y) <= kHandleHalf)
            return static_cast<int>(i);
    // The rotation handle, in screen units from the banner origin; open outlines are not
    // excluded here.
    double bounds[4];
    content->GetScaledBounds(bounds);
    const POINT end = GetRotateHandle(bounds, content->m_dRotation, scale, POINT{0, 0}).end;
    if (std::fabs(end.x - point.x * scale) <= kHandleHalf &&
        std::fabs(end.y - point.y * scale) <= kHandleHalf)
        return kRotateHandle;
    return kNoHandle;
}
