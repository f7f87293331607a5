/*
 * Swaps delay and interlace flag between each frame and its entry, so an entry alternately holds
 * the old and the new values and one Exchange serves Undo and Redo. The frames are changed even
 * when there is no current document; only the repaint needs one.
 */
#include "model/commands/ModifyDelayCmd.h"

#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"

namespace {

constexpr BYTE kInterlaceBit = 0x40;

} // namespace

BOOL IsFrameInterlaced(const CAnimFrame& frame) {
    return (frame.m_byDescriptor & kInterlaceBit) != 0;
}

void SetFrameInterlaced(CAnimFrame& frame, BOOL interlace) {
    // Only bit 0x40 changes: 0x07 becomes 0x47 when set, and 0x47 masked with 0xBF becomes 0x07
    // again.
    if (interlace)
        frame.m_byDescriptor |= kInterlaceBit;
    else
        frame.m_byDescriptor &= BYTE(~kInterlaceBit);
}

CModifyDelayCmd::CModifyDelayCmd() : CUndoCmd("Undo Modify Delay") {}

CModifyDelayCmd::~CModifyDelayCmd() {
    for (SEntry& entry : m_Entries)
        SafeRelease(entry.frame);
}

void CModifyDelayCmd::AddFrame(CAnimFrame* frame, WORD delay, BOOL interlace) {
    // Any nonzero flag is stored as 1. A frame should be added once per step, because a second
    // entry would swap with values the first has just written.
    if (frame)
        m_Entries.push_back({SafeAddRef(frame), delay, interlace ? 1u : 0u});
}

void CModifyDelayCmd::Exchange() {
    for (SEntry& entry : m_Entries) {
        // Both current values are read before the frame is overwritten, as they become the entry's
        // next values.
        const WORD delay = entry.frame->m_wDelay;
        const DWORD interlace = IsFrameInterlaced(*entry.frame) ? 1 : 0;
        entry.frame->m_wDelay = entry.delay;
        SetFrameInterlaced(*entry.frame, entry.interlace != 0);
        entry.delay = delay;
        entry.interlace = interlace;
    }
    if (CVantoraDoc* doc = GetCurrentDoc())
        if (IFramesListView* list = doc->GetFramesListView())
            list->Invalidate();
}

void CModifyDelayCmd::Undo() {
    Exchange();
    SetName("Redo Modify Delay");
}

void CModifyDelayCmd::Redo() {
    Exchange();
    SetName("Undo Modify Delay");
}
