/*
 * Builds new items and changes a frame's object list and selection, one undo command per edit.
 * Edits that can be refused prepare their items and ask the document's limits first, so a refusal
 * leaves the frame untouched. The command then saves the old state before the object list changes;
 * only after the change is it pushed, the document marked modified and the views told. New items
 * start without a reference, so callers hold them until the lists do.
 */
#include "model/edit/FrameObjectEdits.h"

#include "model/commands/ObjectsCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/limits/DocLimitChecks.h"
#include "model/limits/ObjectLimits.h"
#include "model/object/ContentKinds.h"
#include "model/object/DefaultNames.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/project/RefHolder.h"
#include "model/text/TextContent.h"
#include "platform/Hooks.h"

#include <memory>
#include <vector>

namespace {

const char kAlreadyInFront[] = "The selected object(s) are already in front!";
const char kAlreadyAtBack[] = "The selected object(s) are already at the back!";
// Symbol ids up to this one add a symbol; the rest count as shapes.
constexpr int kLastSymbolCmdType = 2346;

// Walks the object list rather than the selection, so the result runs bottom to top and back() is
// the topmost selected item. It is a copy, so callers may change the object list while looping
// over it.
std::vector<CObjItem*> SelectedInListOrder(const CAnimFrame& frame) {
    std::vector<CObjItem*> selected;
    for (CObjItem* item : frame.m_ObjList)
        if (frame.IsObjectSelected(item))
            selected.push_back(item);
    return selected;
}

void Push(CVantoraDoc& doc, CUndoCmd* command) {
    doc.m_UndoManager.AddCommand(command);
    doc.SetModifiedFlag(TRUE);
}

// True when the change passes no limit; else *refusal names the one it would pass.
bool Allowed(ELimit limit, std::string* refusal) {
    if (limit == ELimit::kNone)
        return true;
    if (refusal)
        *refusal = DescribeLimit(limit);
    return false;
}

// Plain pointers without references: the list must outlive the use of the vector.
std::vector<CObjItem*> Listed(const CObjItemList& list) {
    return {list.begin(), list.end()};
}

// Where an insertion above the item goes: right after it, or at the top when it is not listed.
int IndexAbove(const CAnimFrame& frame, const CObjItem* item) {
    const int index = item ? frame.m_ObjList.IndexOf(item) : -1;
    return index < 0 ? frame.m_ObjList.GetCount() : index + 1;
}

} // namespace

int NewObjectCmdKind(int outlineType) {
    if (outlineType == PathGearType::Line)
        return kAddLine;
    if (outlineType == PathGearType::Curve3 || outlineType == PathGearType::Curve4)
        return kAddCurve;
    if (outlineType == PathGearType::Text)
        return kAddText;
    if (outlineType == PathGearType::Polygon)
        return kAddPolygon;
    // The upper bound is inclusive: 2346 still counts as a symbol, while 2347 falls through to a
    // shape.
    if (outlineType >= PathGearType::FirstSymbol && outlineType <= kLastSymbolCmdType)
        return kAddSymbol;
    return kAddShape;
}

CObjItem* NewShapeItem(const CVantoraDoc& doc, CElementBase* element, std::string* refusal) {
    const CPathGear* outline = element ? element->GetPathGear() : nullptr;
    if (!outline || outline->IsEmpty())
        return nullptr;
    double pixels = 0;
    // Asked before Render, so an oversized element never has its image made.
    if (!Allowed(CheckElementRender(*element, &pixels), refusal))
        return nullptr;
    BITMAPINFOHEADER* image = element->Render();
    if (!image)
        return nullptr;
    TRefHolder<CDibObject> object(new CDibObject(CDibObject::kShape));
    object->SetContent(element);
    object->SetBitmap(image, TRUE);
    // Called for the name it gives the drawable, not for its result; it follows SetContent because
    // the name comes from the content's outline.
    object->GetDefaultName();
    POINT origin{0, 0};
    element->GetRenderOrigin(&origin);
    auto* item = new CObjItem;
    item->SetObject(object.get());
    item->m_nX = origin.x;
    item->m_nY = origin.y;
    CObjItem* const added[] = {item};
    // The first check looked at this element alone; this one asks whether the document can take
    // the finished object as well.
    if (!Allowed(CheckAddObjects(doc, added), refusal)) {
        delete item; // nobody holds it yet
        return nullptr;
    }
    return item;
}

CObjItem* NewImageItem(DibPtr image, POINT position) {
    if (!image)
        return nullptr;
    TRefHolder<CElementBase> element(NewImageElement(image.release(), position.x, position.y));
    TRefHolder<CDibObject> object(new CDibObject(CDibObject::kImage));
    object->SetContent(element.get());
    object->SetBitmap(element->Render(), TRUE);
    object->m_strName = NewImageObjectName();
    auto* item = new CObjItem;
    item->SetObject(object.get());
    item->m_nX = position.x;
    item->m_nY = position.y;
    return item;
}

void InsertNewObject(CVantoraDoc& doc, CAnimFrame& frame, CObjItem* item, int kind,
                     IDocView* sender) {
    // The item may arrive with no reference. The hold keeps it alive until both lists have taken
    // it, and leaves them as its owners on return.
    TRefHolder<CObjItem> hold(item);
    auto* command = new CObjectsCmd(&frame, kind);
    frame.m_SelList.ReleaseAll();
    // Saved before the item joins the object list, so that undo goes back to a frame without it.
    command->SaveFrameState();
    frame.m_ObjList.AddUnique(item);
    frame.m_SelList.AddTail(item);
    Push(doc, command);
    doc.UpdateAllViews(sender, kHintObjects, &frame);
}

void CentreOnBanner(const CVantoraDoc& doc, CObjItem& item) {
    int width = 0, height = 0;
    item.GetSize(&width, &height);
    // The 64-bit difference cannot overflow. With a banner 100 wide and an item 151 wide, (100 -
    // 151) / 2 gives -25, so the item starts 25 pixels left of the banner.
    const LONG x = LONG((int64_t(doc.m_nWidth) - width) / 2);
    const LONG y = LONG((int64_t(doc.m_nHeight) - height) / 2);
    // The outline moves by the distance from the old position, so this must run before m_nX and
    // m_nY are overwritten.
    item.OffsetOutline(POINT{LONG(int64_t(x) - item.m_nX), LONG(int64_t(y) - item.m_nY)});
    item.m_nX = x;
    item.m_nY = y;
}

CObjItem* AddTextObject(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal) {
    TRefHolder<CShapeElement> element(new CShapeElement);
    element->SetPathGear(new CTextContent);
    TRefHolder<CObjItem> item(NewShapeItem(doc, element.get(), refusal));
    if (!item.get())
        return nullptr;
    CentreOnBanner(doc, *item);
    InsertNewObject(doc, frame, item.get(), kAddText, nullptr);
    // The holder lets go on return; the pointer stays valid because the frame's lists keep the
    // item.
    return item.get();
}

void DeleteSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame) {
    auto* command = new CObjectsCmd(&frame, kDelete);
    command->SaveFrameState();
    for (CObjItem* item : SelectedInListOrder(frame))
        frame.m_ObjList.Remove(item);
    doc.m_UndoManager.AddCommand(command);
    frame.m_SelList.ReleaseAll();
    doc.SetModifiedFlag(TRUE);
    doc.UpdateAllViews(nullptr, kHintProperty, nullptr);
}

bool DuplicateSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal) {
    const std::vector<CObjItem*> sources = SelectedInListOrder(frame);
    if (sources.empty())
        return false;
    // The copies are gathered apart from the frame, so a refusal below simply drops them.
    CObjItemList copies;
    for (const CObjItem* source : sources) {
        TRefHolder<CObjItem> copy(new CObjItem(*source));
        if (const CDibObject* object = source->GetObject()) {
            // The copy gets a drawable of its own, so that naming it does not rename the source.
            TRefHolder<CDibObject> drawable(new CDibObject(*object));
            drawable->GetDefaultName();
            copy->SetObject(drawable.get());
        }
        copies.AddTail(copy.get());
    }
    if (!Allowed(CheckAddObjects(doc, Listed(copies)), refusal))
        return false;
    auto* command = new CObjectsCmd(&frame, kDuplicateObjects);
    command->SaveFrameState();
    frame.m_SelList.ReleaseAll();
    // Sources at indexes 1 and 3 give at = 4; their copies go to 4 and 5, side by side and in the
    // sources' order.
    int at = IndexAbove(frame, sources.back());
    for (CObjItem* copy : copies) {
        frame.m_ObjList.InsertAt(at++, copy);
        frame.m_SelList.AddTail(copy);
    }
    Push(doc, command);
    doc.UpdateAllViews(nullptr, kHintProperty, nullptr);
    return true;
}

bool PasteObjects(CVantoraDoc& doc, CAnimFrame& frame, const CObjItemList& items,
                  std::string* refusal) {
    if (items.IsEmpty() || !Allowed(CheckAddObjects(doc, Listed(items)), refusal))
        return false;
    auto* command = new CObjectsCmd(&frame, kPaste);
    command->SaveFrameState();
    frame.m_SelList.ReleaseAll();
    // The items themselves join the frame, not copies of them, so a caller that pastes the same
    // content again needs fresh items each time.
    for (CObjItem* item : items) {
        frame.m_ObjList.AddUnique(item);
        frame.m_SelList.AddUnique(item);
    }
    Push(doc, command);
    doc.UpdateAllViews(nullptr, kHintProperty, nullptr);
    return true;
}

bool CombineSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal) {
    int64_t extent[4];
    if (!frame.GetSelectionExtent(extent))
        return false;
    // Asked before the image is made: the selection may lie far apart.
    if (!Allowed(CheckPictureSize(double(extent[2] - extent[0]), double(extent[3] - extent[1])),
                 refusal))
        return false;
    POINT origin{0, 0};
    TRefHolder<CObjItem> item(NewImageItem(frame.FlattenSelection(&origin), origin));
    if (!item.get())
        return false;
    CObjItem* const added[] = {item.get()};
    // The selected items are passed too, since the new image takes their place.
    if (!Allowed(CheckAddObjects(doc, added, SelectedInListOrder(frame)), refusal))
        return false;
    const std::vector<CObjItem*> selected = SelectedInListOrder(frame);
    auto* command = new CObjectsCmd(&frame, kCombineObjects);
    command->SaveFrameState();
    // Inserted before the old items go, because the index is counted from the topmost of them. In
    // a list of five with 1 and 3 selected, the image goes in at 4 and ends at 2 once both are
    // removed.
    frame.m_ObjList.InsertAt(IndexAbove(frame, selected.back()), item.get());
    for (CObjItem* old : selected)
        frame.m_ObjList.Remove(old);
    frame.m_SelList.ReleaseAll();
    frame.m_SelList.AddTail(item.get());
    Push(doc, command);
    doc.UpdateAllViews(nullptr, kHintProperty, &frame);
    return true;
}

bool MakeFrameSingleObject(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal) {
    // Rendered at the banner's size, so the item belongs at 0, 0.
    DibPtr image(frame.RenderToDib(nullptr, doc.m_nWidth, doc.m_nHeight));
    TRefHolder<CObjItem> item(NewImageItem(std::move(image), POINT{0, 0}));
    if (!item.get())
        return false;
    CObjItem* const added[] = {item.get()};
    if (!Allowed(CheckAddObjects(doc, added, Listed(frame.m_ObjList)), refusal))
        return false;
    auto* command = new CObjectsCmd(&frame, kMakeFrameSingleObject);
    command->SaveFrameState();
    frame.m_SelList.ReleaseAll();
    frame.m_ObjList.ReleaseAll();
    frame.m_ObjList.AddTail(item.get());
    frame.m_SelList.AddTail(item.get());
    Push(doc, command);
    doc.UpdateAllViews(nullptr, kHintProperty, nullptr);
    return true;
}

void MoveSelectionInStack(CVantoraDoc& doc, CAnimFrame& frame, EZOrderCmdKind kind) {
    const bool up = kind == kMoveToFront || kind == kMoveForward;
    const CObjItem* end = up ? frame.m_ObjList.GetTail() : frame.m_ObjList.GetHead();
    if (!end)
        return;
    // One selected item at the end is enough to stop the move, even when other selected items
    // could still move.
    if (frame.IsObjectSelected(end)) {
        AfxMessageBox(up ? kAlreadyInFront : kAlreadyAtBack, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Owned here until something has moved; otherwise the command is dropped on return and undo
    // gains no empty step.
    auto command = std::make_unique<CZOrderCmd>(&frame, kind);
    command->SaveOrder(frame.m_ObjList);
    bool moved = false;
    switch (kind) {
    case kMoveToFront:
        moved = frame.RaiseSelectionToTop();
        break;
    case kMoveToBack:
        moved = frame.LowerSelectionToBottom();
        break;
    case kMoveForward:
        moved = frame.RaiseSelection();
        break;
    case kMoveBackward:
        moved = frame.LowerSelection();
        break;
    }
    if (!moved)
        return;
    Push(doc, command.release());
    doc.UpdateAllViews(nullptr, kHintProperty, nullptr);
}
