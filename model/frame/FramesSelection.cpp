#include "model/frame/FramesSelection.h"

CFramesSelection::CFramesSelection() {
    SetWatcher(this);
}

CFramesSelection::~CFramesSelection() {
    // No one is told while the selection goes.
    m_Changed = nullptr;
    SetWatcher(nullptr);
    ReleaseAll();
    SafeRelease(m_pAnchor);
}

void CFramesSelection::OnJoin(CAnimFrame* frame) {
    SetAnchor(frame);
    if (m_Changed)
        m_Changed();
}

void CFramesSelection::OnLeave(CAnimFrame* frame) {
    // An emptied selection has no anchor; one that loses the anchor's frame has it on its last.
    if (frame == m_pAnchor || IsEmpty())
        SetAnchor(GetTail());
    if (m_Changed)
        m_Changed();
}
