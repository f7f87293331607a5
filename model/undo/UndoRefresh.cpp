/*
 * Brings pictures, positions and views back in line with objects whose state a command has
 * changed. Each item leads to its drawable and that to its content element, which renders the
 * image the drawable then takes. Rendering an item does not redraw the views; RefreshDocViews does
 * that separately, so it belongs after the last item is done.
 */
#include "model/undo/UndoRefresh.h"

#include "model/document/VantoraDoc.h"
#include "model/element/ElementBase.h"
#include "model/limits/RenderTally.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

void RefreshDocViews() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        doc->UpdateAllViews(nullptr, kHintProperty, nullptr);
}

namespace {

CElementBase* ContentOf(CObjItem* item) {
    CDibObject* object = item ? item->GetObject() : nullptr;
    return object ? object->GetContent() : nullptr;
}

} // namespace

bool RenderItem(CObjItem* item) {
    CElementBase* element = ContentOf(item);
    if (!element)
        return false;
    BITMAPINFOHEADER* image = element->Render();
    if (!image) {
        RecountItem(item);
        return false;
    }
    // GetObject is not null here: ContentOf reached the content through it.
    item->GetObject()->SetBitmap(image, TRUE);
    return true;
}

void RecountItem(CObjItem* item) {
    if (CDibObject* object = item ? item->GetObject() : nullptr)
        CRenderTally::Recount(*object);
}

void ClearItemImage(CObjItem* item) {
    CDibObject* object = item ? item->GetObject() : nullptr;
    if (!object)
        return;
    // A null image alone would leave the old shadow.
    object->SetBitmap(nullptr, TRUE);
    object->FreeShadowBitmap();
}

void PositionItem(CObjItem* item) {
    CElementBase* element = ContentOf(item);
    if (!element)
        return;
    // Only the coordinates change; nothing is rendered or refreshed.
    POINT origin{};
    element->GetRenderOrigin(&origin);
    item->m_nX = origin.x;
    item->m_nY = origin.y;
}
