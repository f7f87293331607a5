#include "animation/ui/EffectsFrameWnd.h"

#include "animation/ui/EffectsRenderView.h"

CEffectsFrameWnd::CEffectsFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CEffectsRenderView(this)) {
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
}

// Stand-ins until the effects bar and the preview are written: the bar is not made, the preview
// only keeps its state and no effect can be selected.
bool CEffectsFrameWnd::CreateDlgBar() {
    return true;
}

void CEffectsFrameWnd::StartPreview() {
    m_bPreviewRunning = true;
}

void CEffectsFrameWnd::StopPreview() {
    m_bPreviewRunning = false;
}

void CEffectsFrameWnd::SelectEffect(const std::string&) {}

void CEffectsFrameWnd::RegisterCommands(CCommandRouter&) {}
