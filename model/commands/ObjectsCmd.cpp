/*
 * Exchanges a frame's items and selection with a snapshot. SaveFrameState has to run before the
 * edit; Undo then puts the snapshot into the frame and keeps the edited state in its place, so
 * calling it again redoes the edit. Without a frame the exchange is skipped, but the views and the
 * text are still updated.
 */
#include "model/commands/ObjectsCmd.h"

#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"

namespace {

// Indexed by EObjectsCmdKind; a new kind needs its text at the same position.
const char* const kActions[] = {
    "Add Image Object",
    "Duplicate Object(s)",
    "Delete Object(s)",
    "Combine as Single Object",
    "Make Frame a Single Object",
    "Paste",
    "Delete",
    "Cut",
    "Add Text",
    "Add Symbol",
    "Add Button",
    "Add Shape",
    "Add Polygon",
    "Add Line",
    "Add Curve",
};
constexpr int kKindCount = int(sizeof kActions / sizeof kActions[0]);

} // namespace

CObjectsCmd::CObjectsCmd(CAnimFrame* frame, int kind) : m_pFrame(SafeAddRef(frame)), m_nKind(kind) {
    SetText(true);
    // The creation text of a symbol carries two blanks.
    if (kind == kAddSymbol)
        SetName("Undo Add Symbol");
}

CObjectsCmd::~CObjectsCmd() {
    m_SavedSelection.ReleaseAll();
    m_SavedItems.ReleaseAll();
    SafeRelease(m_pFrame);
}

void CObjectsCmd::SetText(bool undo) {
    if (m_nKind < 0 || m_nKind >= kKindCount) {
        SetName({});
        return;
    }
    SetName(std::string(undo ? "Undo " : "Redo ") + kActions[m_nKind]);
}

void CObjectsCmd::SaveFrameState() {
    if (!m_pFrame)
        return;
    m_SavedItems.Copy(m_pFrame->m_ObjList);
    m_SavedSelection.ReleaseAll();
    // Walking the item list rather than the selection stores the selected items in the frame's
    // item order and leaves out anything the frame does not hold.
    for (CObjItem* item : m_pFrame->m_ObjList)
        if (m_pFrame->m_SelList.Contains(item))
            m_SavedSelection.AddUnique(item);
}

void CObjectsCmd::Undo() {
    if (m_pFrame) {
        // The current state is collected first, because the next steps overwrite both lists of the
        // frame. If C was added and selected in a frame with A and a selected B, Undo leaves A and
        // B with B selected, and saves A, B, C with C selected.
        CObjItemList currentItems, currentSelection;
        for (CObjItem* item : m_pFrame->m_ObjList) {
            currentItems.AddTail(item);
            if (m_pFrame->m_SelList.Contains(item))
                currentSelection.AddTail(item);
        }
        m_pFrame->m_ObjList.Copy(m_SavedItems);
        m_pFrame->m_SelList.ReleaseAll();
        for (CObjItem* item : m_pFrame->m_ObjList)
            if (m_SavedSelection.Contains(item))
                m_pFrame->m_SelList.AddTail(item);
        m_SavedItems.Copy(currentItems);
        m_SavedSelection.Copy(currentSelection);
    }
    if (CVantoraDoc* doc = GetCurrentDoc())
        doc->UpdateAllViews(nullptr, kHintObjects, m_pFrame);
    SetText(false);
}

void CObjectsCmd::Redo() {
    Undo();
    SetText(true);
}
