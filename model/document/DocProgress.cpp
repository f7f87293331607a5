/*
 * Forwards progress calls to the platform's display and skips them when there is none.
 */
#include "model/document/DocProgress.h"

#include "platform/Hooks.h"

void CDocProgress::Begin() {
    SetPos(0);
    if (IProgressDisplay* display = GetProgressDisplay())
        display->Begin(m_strCaption);
}

void CDocProgress::SetRange(int lower, int upper) {
    if (IProgressDisplay* display = GetProgressDisplay())
        display->SetRange(lower, upper);
}

void CDocProgress::SetPos(int pos) {
    // Stored even without a display, so the position stays current.
    m_nPos = pos;
    if (IProgressDisplay* display = GetProgressDisplay())
        display->SetPos(pos);
}

// The last position is kept; the next Begin resets it.
void CDocProgress::End() {
    if (IProgressDisplay* display = GetProgressDisplay())
        display->End();
}
