#include "model/commands/PropertyCmd.h"

#include "model/element/ShapeElement.h"
#include "model/undo/UndoRefresh.h"

CElementBase* ElementOf(const CObjItem& item) {
    CDibObject* object = item.GetObject();
    return object ? object->GetContent() : nullptr;
}

RenderPaint* PaintOf(const CObjItem& item, int which) {
    auto* shape = dynamic_cast<CShapeElement*>(ElementOf(item));
    if (!shape || (which != 0 && which != 1))
        return nullptr;
    return which == 1 ? &shape->m_StrokePaint : &shape->m_FillPaint;
}

void RefreshAfterSwap(CObjItem* item, unsigned flags) {
    // The item follows the image only when a new image came out: a failed render keeps the
    // old image, which belongs where the item is.
    if ((flags & kEditRender) && RenderItem(item) && (flags & kEditPosition))
        PositionItem(item);
    RefreshDocViews();
}
