/*
 * Draws, hit-tests and moves an item by combining its own position and transparency with the
 * image, shadow and content outline held by its drawable. Copying and assigning both go through
 * SetObject, so the reference count and the tallies change together. A move runs from OffsetItem
 * through MoveItemTo and OffsetOutlineBy to OffsetOutline, which hands each step to the content.
 * Without a drawable, the item reports its stored size and draws nothing.
 */
#include "model/object/ObjItem.h"

#include "dib/Compositing.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"

#include <algorithm>

CObjItem::CObjItem(const CObjItem& other)
    : CRefObject(other), m_nWidth(other.m_nWidth), m_nHeight(other.m_nHeight), m_nX(other.m_nX),
      m_nY(other.m_nY), m_nTransparency(other.m_nTransparency) {
    // The pointer is still null here, so this takes the copy's own reference. The tally links are
    // not copied from the other item.
    SetObject(other.m_pObject);
}

CObjItem::~CObjItem() {
    SafeRelease(m_pObject);
}

void CObjItem::Assign(const CObjItem& other) {
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_nTransparency = other.m_nTransparency;
    SetObject(other.m_pObject);
}

void CObjItem::SetObject(CDibObject* object) {
    if (object == m_pObject)
        return;
    SafeAddRef(object);
    // The old drawable leaves the tallies before it may go.
    m_TallyLinks.ForEach([&](CRenderTally* tally, int count) {
        // Each tally moves its count for this item from the old drawable to the new, so m_pObject
        // must still name the old one here.
        tally->CountDrawable(m_pObject, -count);
        tally->CountDrawable(object, count);
    });
    SafeRelease(m_pObject);
    m_pObject = object;
}

void CObjItem::GetSize(int* width, int* height) const {
    *width = m_pObject ? m_pObject->GetWidth() : m_nWidth;
    *height = m_pObject ? m_pObject->GetHeight() : m_nHeight;
}

void CObjItem::GetOutlineBounds(double out[4]) const {
    const CElementBase* content = m_pObject ? m_pObject->GetContent() : nullptr;
    if (content)
        content->GetScaledBounds(out);
    else
        std::fill(out, out + 4, 0.0);
}

bool CObjItem::HitTest(POINT point) const {
    int width = 0, height = 0;
    GetSize(&width, &height);
    // The difference is taken in 64 bits: a point at 2000000000 and an item at -2000000000 lie
    // 4000000000 apart, too much for a LONG. Once inside the box the values fit again.
    const int64_t dx = int64_t(point.x) - m_nX, dy = int64_t(point.y) - m_nY;
    if (dx < 0 || dy < 0 || dx >= width || dy >= height)
        return false;
    const BITMAPINFOHEADER* image = m_pObject ? m_pObject->GetBitmap() : nullptr;
    if (!image)
        return true;
    return HitTestDibPixel(image, POINT{LONG(dx), LONG(dy)});
}

void CObjItem::Draw(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const {
    if (!m_pObject)
        return;
    const int t = ClampTransparency(m_nTransparency);
    // The shadow goes first so that the image covers it where they overlap.
    if (const BITMAPINFOHEADER* shadow = m_pObject->GetShadowBitmap())
        BlendAtZoom(dst, dstPos, shadow, ShadowPosition(*this), zoom,
                    CDibObject::CombineTransparency(m_pObject->m_byShadowTransparency, t));
    if (const BITMAPINFOHEADER* image = m_pObject->GetBitmap())
        BlendAtZoom(dst, dstPos, image, POINT{m_nX, m_nY}, zoom, t);
}

void CObjItem::OffsetOutline(POINT offset) {
    if (CElementBase* content = m_pObject ? m_pObject->GetContent() : nullptr) {
        content->MoveBy(&offset);
        // A curve's box counts from its moved points, which may round apart from the unmoved.
        CRenderTally::Recount(*m_pObject);
    }
}

void OffsetOutlineBy(CObjItem& item, int64_t dx, int64_t dy) {
    // Outlines move by 32-bit steps; two positions can differ by nearly 2^32.
    while (dx != 0 || dy != 0) {
        // From INT32_MIN to INT32_MAX dx is 4294967295, which takes three steps: 2147483647,
        // 2147483647 and 1.
        const POINT step{LONG(std::clamp<int64_t>(dx, INT32_MIN, INT32_MAX)),
                         LONG(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX))};
        item.OffsetOutline(step);
        dx -= step.x;
        dy -= step.y;
    }
}

void MoveItemTo(CObjItem& item, int32_t x, int32_t y) {
    // Measured before the fields are overwritten, since the outline moves by the change and not to
    // a position.
    const int64_t dx = int64_t(x) - item.m_nX, dy = int64_t(y) - item.m_nY;
    item.m_nX = x;
    item.m_nY = y;
    OffsetOutlineBy(item, dx, dy);
}

POINT OffsetItem(CObjItem& item, POINT step) {
    const POINT before{item.m_nX, item.m_nY};
    // At x 2147483640 a step of 100 stops at 2147483647, so the outline moves by 7 and 7 is
    // returned.
    MoveItemTo(item, AddClamped(item.m_nX, step.x), AddClamped(item.m_nY, step.y));
    return {LONG(int64_t(item.m_nX) - before.x), LONG(int64_t(item.m_nY) - before.y)};
}

void BlendAtZoom(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                 int zoom, int threshold) {
    const bool mmx = g_bMmxAvailable != FALSE;
    if (zoom == 1) {
        (mmx ? BlendDibMmx : BlendDib)(dst, dstPos, src, srcPos, threshold);
    } else if (zoom >= 2) {
        (mmx ? BlendDibZoomInMmx : BlendDibZoomIn)(dst, dstPos, src, srcPos, zoom, threshold);
    } else {
        // A zoom of -4 becomes factor 4. INT32_MIN has no positive counterpart in 32 bits, so it
        // takes the largest factor instead.
        const int factor = zoom == INT32_MIN ? INT32_MAX : -zoom;
        (mmx ? BlendDibZoomOutMmx : BlendDibZoomOut)(dst, dstPos, src, srcPos, factor, threshold);
    }
}
