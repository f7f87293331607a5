/*
 * Swaps whole snapshots instead of replaying the edit, so the same exchange serves both directions
 * and Redo is Undo with the other text. The saved frame array must hold the complete order from
 * before the edit, since Undo makes it the document's entire array; left empty, it would empty the
 * document.
 */
#include "model/commands/FramesCmd.h"

#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"

namespace {

// Indexed by EFramesCmdKind, so the order must match the enum.
const char* const kActions[] = {"Add Frame", "Delete Frame", "Duplicate Frame"};

} // namespace

CFramesCmd::CFramesCmd(int kind) : m_nKind(kind) {
    // For a kind outside the table both texts stay empty, and the first Undo sets an empty name.
    if (kind >= kAddFrame && kind <= kDuplicateFrame)
        SetTexts(std::string("Undo ") + kActions[kind], std::string("Redo ") + kActions[kind]);
}

void CFramesCmd::SetTexts(std::string undoText, std::string redoText) {
    m_strUndoText = std::move(undoText);
    m_strRedoText = std::move(redoText);
    SetText(true);
}

void CFramesCmd::AddFrame(CAnimFrame* frame) {
    m_SavedSelection.Add(frame);
}

void CFramesCmd::AddSavedFrame(CAnimFrame* frame) {
    m_SavedFrames.Add(frame);
}

void CFramesCmd::ExchangeSelection(CVantoraDoc& doc) {
    if (IFramesListView* view = doc.GetFramesListView())
        m_SavedSelection.ExchangeWith(view->GetSelection());
}

CAnimFrame* CFramesCmd::FrameToShow(const CVantoraDoc& doc) {
    if (IFramesListView* view = doc.GetFramesListView())
        if (CAnimFrame* last = view->GetSelection().GetTail())
            return last;
    return doc.GetFrameCount() > 0 ? doc.GetFrame(0) : nullptr;
}

void CFramesCmd::Undo() {
    if (CVantoraDoc* doc = GetCurrentDoc()) {
        m_SavedFrames.ExchangeWith(*doc);
        ExchangeSelection(*doc);
        // FrameToShow runs after both exchanges, so it picks from the restored selection and
        // frames.
        doc->UpdateAllViews(nullptr, kHintFrames, FrameToShow(*doc));
    }
    SetText(false);
}

void CFramesCmd::Redo() {
    Undo();
    SetText(true);
}
