/*
 * Restores a frame order by swapping the document's whole array with the saved one; a second swap
 * brings the moved order back, which is why Redo can call Undo. The saved array must be complete
 * before the first Undo.
 */
#include "model/commands/MoveFrameCmd.h"

#include "model/document/VantoraDoc.h"

namespace {

const char* const kActions[] = {"Move To First Frame", "Move To Last Frame",
                                "Move To Previous Frame", "Move To Next Frame"};

} // namespace

CMoveFrameCmd::CMoveFrameCmd(int kind) : m_nKind(kind) {
    SetText(true);
}

void CMoveFrameCmd::SetText(bool undo) {
    // The kind indexes kActions, so one outside the table gets an empty name instead.
    if (m_nKind < kMoveToFirstFrame || m_nKind > kMoveToNextFrame) {
        SetName({});
        return;
    }
    SetName(std::string(undo ? "Undo " : "Redo ") + kActions[m_nKind]);
}

void CMoveFrameCmd::AddSavedFrame(CAnimFrame* frame) {
    m_SavedFrames.Add(frame);
}

void CMoveFrameCmd::Undo() {
    if (CVantoraDoc* doc = GetCurrentDoc()) {
        m_SavedFrames.ExchangeWith(*doc);
        doc->UpdateAllViews(doc->GetEditView(), kHintFrames, doc->GetEditViewFrame());
    }
    SetText(false);
}

void CMoveFrameCmd::Redo() {
    Undo();
    SetText(true);
}
