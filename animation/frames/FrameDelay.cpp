/*
 * Reads and changes the delay and interlace flag over a set of frames. Both functions get the
 * selection through Selected; when it is empty GetFramesDelay falls back to all frames, while
 * SetFramesDelay goes by allFrames alone and refuses an empty set.
 */
#include "animation/frames/FrameDelay.h"

#include "model/commands/ModifyDelayCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<CAnimFrame*> Selected(IFramesListView* view) {
    if (!view)
        return {};
    const CAnimFrameList& selection = view->GetSelection();
    return {selection.begin(), selection.end()};
}

} // namespace

SFramesDelay GetFramesDelay(const CVantoraDoc& doc, IFramesListView* view) {
    SFramesDelay state;
    std::vector<CAnimFrame*> frames = Selected(view);
    state.hasSelection = !frames.empty();
    if (frames.empty())
        frames = doc.GetFrames();
    if (frames.empty())
        return state;
    const CAnimFrame& first = *frames.front();
    bool sameDelay = true, sameInterlace = true;
    for (const CAnimFrame* frame : frames) {
        sameDelay = sameDelay && frame->m_wDelay == first.m_wDelay;
        sameInterlace = sameInterlace && IsFrameInterlaced(*frame) == IsFrameInterlaced(first);
    }
    // Delays of 10, 10 and 20 give -1; three delays of 10 give 10.
    state.delay = sameDelay ? first.m_wDelay : -1;
    state.interlace = sameInterlace && IsFrameInterlaced(first);
    return state;
}

BOOL SetFramesDelay(CVantoraDoc& doc, IFramesListView* view, BOOL allFrames, int delay,
                    BOOL interlace) {
    const std::vector<CAnimFrame*> frames = allFrames ? doc.GetFrames() : Selected(view);
    if (frames.empty())
        return FALSE;
    auto command = std::make_unique<CModifyDelayCmd>();
    for (CAnimFrame* frame : frames) {
        // The command takes the old delay and flag, so this comes before they are overwritten.
        command->AddFrame(frame, frame->m_wDelay, IsFrameInterlaced(*frame));
        // Clamping precedes the cast to WORD: 40000 becomes 32767, and the -1 that stands for
        // differing delays becomes 0.
        frame->m_wDelay = WORD(std::clamp(delay, 0, 32767));
        SetFrameInterlaced(*frame, interlace);
    }
    doc.m_UndoManager.AddCommand(command.release());
    doc.SetModifiedFlag(TRUE);
    if (view)
        view->Invalidate();
    return TRUE;
}
