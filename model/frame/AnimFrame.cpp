/*
 * Draws a frame's items from bottom to top, hit-tests them from top to bottom, and keeps the
 * linked tallies in step as items come and go. Scaled drawing and rendering with alpha both turn
 * an item into up to two layers, its shadow and then its image, and the item's clamped
 * transparency acts on both. The selection is a separate list with its own order, so stacking is
 * read from the object list.
 */
#include "model/frame/AnimFrame.h"

#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"

CAnimFrame::~CAnimFrame() {
    // m_TallyLinks is declared after the lists and so destroyed before them. Emptying the lists
    // here means an OnLeave call still finds the links alive.
    m_SelList.ReleaseAll();
    m_ObjList.ReleaseAll();
}

void CAnimFrame::OnJoin(CObjItem* item) {
    m_TallyLinks.ForEach([&](CRenderTally* tally, int count) { tally->CountItem(*item, count); });
}

void CAnimFrame::OnLeave(CObjItem* item) {
    m_TallyLinks.ForEach([&](CRenderTally* tally, int count) { tally->CountItem(*item, -count); });
}

BYTE WithDisposalMethod(BYTE control, int method) {
    // The mask 0xE3 clears bits 2 to 4 and keeps the rest: control 0x09 with method 1 gives 0x01 |
    // 0x04 = 0x05. The method must be 0 to 7, since a larger one reaches the bits above.
    return static_cast<BYTE>((control & 0xE3) | ((method << 2) & 0xFF));
}

void CAnimFrame::SetDisposalMethod(int method) {
    m_byControl = WithDisposalMethod(m_byControl, method);
}

void CAnimFrame::DrawZoomed(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const {
    for (const CObjItem* item : m_ObjList)
        item->Draw(dst, dstPos, zoom);
}

void CAnimFrame::Draw(BITMAPINFOHEADER* dst, int scale) const {
    const bool mmx = g_bMmxAvailable != FALSE;
    const auto blend = mmx ? BlendDibScaledMmx : BlendDibScaled;
    for (const CObjItem* item : m_ObjList) {
        const CDibObject* object = item->GetObject();
        if (!object)
            continue;
        const int t = ClampTransparency(item->m_nTransparency);
        if (const BITMAPINFOHEADER* shadow = object->GetShadowBitmap())
            blend(dst, shadow, ShadowPosition(*item), scale,
                  CDibObject::CombineTransparency(object->m_byShadowTransparency, t));
        if (const BITMAPINFOHEADER* image = object->GetBitmap())
            blend(dst, image, POINT{item->m_nX, item->m_nY}, scale, t);
    }
}

BITMAPINFOHEADER* CAnimFrame::RenderToDib(CObjItem* extra, int width, int height) const {
    // This local list has no watcher set, so putting the extra item in it does not touch the
    // tallies.
    CObjItemList items;
    items.AddTail(extra);
    for (CObjItem* item : m_ObjList)
        items.AddTail(item);
    BITMAPINFOHEADER* dst = CreateTransparentDib(width, height);
    if (!dst)
        return nullptr;
    const POINT origin{0, 0};
    bool first = true;
    // The first layer is copied into the empty image, every later one composited over it.
    auto layer = [&](const BITMAPINFOHEADER* src, POINT pos, int threshold) {
        // The flag falls with the first layer really drawn, which may be a shadow. Items without a
        // drawable or bitmap leave it set.
        if (first)
            CopyDibAlphaThreshold(dst, origin, src, pos, threshold);
        else
            CompositeDib(dst, origin, src, pos, threshold);
        first = false;
    };
    for (const CObjItem* item : items) {
        const CDibObject* object = item->GetObject();
        if (!object)
            continue;
        const int t = ClampTransparency(item->m_nTransparency);
        if (const BITMAPINFOHEADER* shadow = object->GetShadowBitmap())
            layer(shadow, ShadowPosition(*item),
                  CDibObject::CombineTransparency(object->m_byShadowTransparency, t));
        if (const BITMAPINFOHEADER* image = object->GetBitmap())
            layer(image, POINT{item->m_nX, item->m_nY}, t);
    }
    return dst;
}

CObjItem* CAnimFrame::ItemFromPoint(POINT point) const {
    for (auto it = m_ObjList.rbegin(); it != m_ObjList.rend(); ++it)
        if ((*it)->HitTest(point))
            return *it;
    return nullptr;
}

CObjItem* CAnimFrame::HandleFromPoint(POINT point, double scale, int* handle) const {
    for (auto it = m_ObjList.rbegin(); it != m_ObjList.rend(); ++it) {
        // Walking the object list and filtering by selection makes the stacking order, not the
        // selection order, decide between overlapping handles.
        if (!m_SelList.Contains(*it))
            continue;
        const int answer = (*it)->HandleFromPoint(point, scale);
        if (handle)
            *handle = answer;
        if (answer >= kRotateHandle)
            return *it;
    }
    return nullptr;
}

void CAnimFrame::OffsetSelection(POINT offset) {
    for (CObjItem* item : m_SelList)
        OffsetItem(*item, offset);
}

void CAnimFrame::DrawSelectionMarks(CMarkCanvas* dc, POINT origin, int zoom) const {
    const CObjItem* last = m_SelList.GetTail();
    for (const CObjItem* item : m_SelList)
        item->DrawSelectionMark(dc, origin, zoom, item == last);
}
