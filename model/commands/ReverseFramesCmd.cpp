/*
 * Repeats one reversal for both directions, choosing its route by what the command holds: no
 * frames means the whole list, otherwise the held frames are reversed through the frame list's
 * selection, or directly when there is no such view.
 */
#include "model/commands/ReverseFramesCmd.h"

#include "model/document/VantoraDoc.h"

CReverseFramesCmd::CReverseFramesCmd() : CUndoCmd("Undo Reverse Order") {}

void CReverseFramesCmd::AddFrame(CAnimFrame* frame) {
    m_Frames.Add(frame);
}

void CReverseFramesCmd::Undo() {
    if (CVantoraDoc* doc = GetCurrentDoc()) {
        if (m_Frames.IsEmpty()) {
            doc->ReverseFrames();
        } else if (IFramesListView* view = doc->GetFramesListView()) {
            // Frames still selected from elsewhere would be reversed too.
            view->ClearSelection();
            for (CAnimFrame* frame : m_Frames.GetFrames())
                view->SelectFrame(frame);
            doc->ReverseSelectedFrames();
        } else {
            doc->ReverseFramesAmong(m_Frames.GetFrames());
        }
        doc->UpdateAllViews(doc->GetEditView(), kHintFrames, doc->GetEditViewFrame());
    }
    SetName("Redo Reverse Order");
}

void CReverseFramesCmd::Redo() {
    Undo();
    SetName("Undo Reverse Order");
}
