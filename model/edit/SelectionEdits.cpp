/*
 * Moves selected items and recolours selected vector shapes, keeping the old values for undo. A
 * move starts by collecting the items and their positions in a command, which the arrow-key path
 * pushes at once; a drag holds it until the end, then either pushes it or uses its entries to put
 * the items back. The two colour picks share one template that changes the paint in place and
 * differ only in the command class and the paint chosen.
 */
#include "model/edit/SelectionEdits.h"

#include "model/commands/ColorListCmds.h"
#include "model/commands/MoveObjCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/undo/UndoRefresh.h"

#include <algorithm>
#include <memory>

namespace {

// The command holding every selected item and its position, bottom to top; null without a
// selection.
CMoveObjCmd* NewMoveCommand(const CAnimFrame& frame) {
    if (frame.m_SelList.IsEmpty())
        return nullptr;
    auto* command = new CMoveObjCmd("Move Object(s)");
    for (CObjItem* item : frame.m_ObjList)
        if (frame.IsObjectSelected(item))
            command->AddItem(item, POINT{item->m_nX, item->m_nY});
    return command;
}

// Null for a drawable of another kind and for content that is not a shape element, so colour picks
// pass over images.
CShapeElement* VectorContent(const CObjItem* item) {
    const CDibObject* object = item->GetObject();
    if (!object || object->m_nKind != CDibObject::kShape)
        return nullptr;
    return dynamic_cast<CShapeElement*>(object->GetContent());
}

// The pick of one paint: which shapes qualify and which paint they change.
template <class Command>
bool PickColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour,
                RenderPaint* (*paintOf)(CShapeElement&)) {
    // Made at the first shape that really changes, so a null command after the loop means that
    // there is nothing to undo or redraw.
    std::unique_ptr<Command> command;
    for (CObjItem* item : frame.m_SelList) {
        CShapeElement* shape = VectorContent(item);
        RenderPaint* paint = shape ? paintOf(*shape) : nullptr;
        if (!paint || paint->m_nKind != RenderPaint::kSolid || paint->m_crColor == colour)
            continue;
        if (!command)
            command = std::make_unique<Command>();
        // The old colour goes into the command before the paint is overwritten; the other way
        // round, undo would restore the new colour.
        command->AddItem(item, paint->m_crColor);
        paint->m_crColor = colour;
        RenderItem(item);
    }
    if (!command)
        return false;
    doc.m_UndoManager.AddCommand(command.release());
    doc.SetModifiedFlag(TRUE);
    doc.UpdateAllViews(nullptr, kHintProperty, &frame);
    return true;
}

RenderPaint* FillOf(CShapeElement& shape) {
    return shape.m_bFilled ? &shape.m_FillPaint : nullptr;
}

RenderPaint* StrokeOf(CShapeElement& shape) {
    return shape.m_dStrokeWidth > 0.0 ? &shape.m_StrokePaint : nullptr;
}

} // namespace

void MoveSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, POINT step) {
    // Made before the items move, so its positions are the old ones.
    CMoveObjCmd* command = NewMoveCommand(frame);
    if (!command)
        return;
    frame.OffsetSelection(step);
    doc.m_UndoManager.AddCommand(command);
    doc.SetModifiedFlag(TRUE);
    doc.UpdateAllViews(nullptr, kHintObjects, &frame);
}

CSelectionMove::CSelectionMove(const CAnimFrame& frame) : m_pCommand(NewMoveCommand(frame)) {}

CSelectionMove::~CSelectionMove() = default;

// Each step adds to where the items stand now, while the command's positions stay those of the
// start: steps of 3 and then 2 leave an item 5 away from its entry.
void CSelectionMove::MoveBy(POINT step) {
    if (m_pCommand)
        for (const auto& [item, position] : m_pCommand->GetEntries())
            OffsetItem(*item, step);
}

bool CSelectionMove::IsWithin(const CAnimFrame& frame) const {
    if (!m_pCommand)
        return true;
    const auto& entries = m_pCommand->GetEntries();
    return std::all_of(entries.begin(), entries.end(), [&frame](const auto& entry) {
        return frame.m_ObjList.Contains(entry.first);
    });
}

void CSelectionMove::Finish(CVantoraDoc& doc) {
    if (!m_pCommand)
        return;
    // Releasing the pointer leaves it null, which is what makes later calls do nothing.
    doc.m_UndoManager.AddCommand(m_pCommand.release());
    doc.SetModifiedFlag(TRUE);
}

void CSelectionMove::Restore() {
    if (!m_pCommand)
        return;
    for (const auto& [item, position] : m_pCommand->GetEntries())
        MoveItemTo(*item, position.x, position.y);
    m_pCommand.reset();
}

bool PickFillColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour) {
    return PickColour<CModifyFilledColorCmd>(doc, frame, colour, FillOf);
}

bool PickStrokeColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour) {
    return PickColour<CModifyStrokenColorCmd>(doc, frame, colour, StrokeOf);
}
