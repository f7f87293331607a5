/*
 * Undo and Redo share one exchange: the state being replaced is saved as the new state is put in
 * place, so running it again reverses it. Redo therefore calls Undo and only corrects the text
 * afterwards.
 */
#include "model/commands/AddFramesCmd.h"

#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"

#include <utility>

CAddFramesCmd::CAddFramesCmd(CAnimFrame* sourceFrame, WORD savedDelay)
    : CFramesCmd(kAddFrame), m_pSourceFrame(SafeAddRef(sourceFrame)), m_wSavedDelay(savedDelay) {
    SetTexts("Undo Add Frames", "Redo Add Frames");
}

CAddFramesCmd::~CAddFramesCmd() {
    m_SavedPairs.ReleaseAll();
    SafeRelease(m_pSourceFrame);
}

void CAddFramesCmd::AddFrameObjects(CAnimFrame* frame) {
    m_SavedPairs.AddFrameItems(frame);
}

void CAddFramesCmd::Undo() {
    if (CVantoraDoc* doc = GetCurrentDoc()) {
        // The items must be recorded before the frames change places and the lists are emptied;
        // this record becomes the saved one for the next run.
        CFramePairList current;
        for (CAnimFrame* frame : doc->GetFrames())
            current.AddFrameItems(frame);
        m_SavedFrames.ExchangeWith(*doc);
        for (CAnimFrame* frame : doc->GetFrames())
            frame->m_ObjList.ReleaseAll();
        ExchangeSelection(*doc);
        for (const auto& [item, frame] : m_SavedPairs)
            frame->m_ObjList.AddUnique(item);
        m_SavedPairs.Copy(current);
        doc->UpdateAllViews(nullptr, kHintFrames, FrameToShow(*doc));
    }
    if (m_pSourceFrame)
        std::swap(m_pSourceFrame->m_wDelay, m_wSavedDelay);
    SetText(false);
}

void CAddFramesCmd::Redo() {
    Undo();
    SetText(true);
}
