#include "animation/ui/EffectsFrameWnd.h"

#include "animation/effects/TransitionEffect.h"
#include "animation/ui/EffectsOptionsDlgBar.h"
#include "animation/ui/EffectsRenderView.h"
#include "model/document/VantoraDoc.h"
#include "platform/Hooks.h"

const char* const kNoObjectInFrameText =
    "The current editing frame contains no objects, so the new frames cannot be produced!";

namespace {

constexpr int kBarHeight = 220;

CAnimFrame* CurrentFrame() {
    const CVantoraDoc* doc = GetCurrentDoc();
    return doc ? doc->GetEditViewFrame() : nullptr;
}

bool HasObjects(const CAnimFrame* frame) {
    return frame && !frame->m_ObjList.IsEmpty();
}

} // namespace

CEffectsFrameWnd::CEffectsFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CEffectsRenderView(this)) {
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
}

bool CEffectsFrameWnd::CreateDlgBar() {
    if (m_pBar)
        return true;
    m_pBar = new CEffectsOptionsDlgBar(this);
    setDockOptions(QMainWindow::AnimatedDocks);
    addDockWidget(Qt::BottomDockWidgetArea, m_pBar);
    resizeDocks({m_pBar}, {kBarHeight}, Qt::Vertical);
    return true;
}

void CEffectsFrameWnd::StartPreview() {
    m_bPreviewRunning = true;
    CAnimFrame* frame = CurrentFrame();
    CEffectsOptionsDlgBar* bar = m_pBar;
    m_pView->BeginFrame(frame, [bar](const CTransitionEffect& item) {
        return bar ? bar->GetStepSource(item) : nullptr;
    });
    CTransitionEffect* item = bar ? bar->FillEffectList(frame) : nullptr;
    if (!HasObjects(frame))
        AfxMessageBox(kNoObjectInFrameText, MB_OK | MB_ICONSTOP);
    if (!item)
        return;
    bar->TakeFrameSnapshot(frame);
    // Activated, not only shown in the style controls, so that its option page is there too.
    item->Activate(bar);
    m_pView->SetEffect(item);
}

void CEffectsFrameWnd::StopPreview() {
    m_bPreviewRunning = false;
    m_pView->StopPreview();
    if (!m_pBar)
        return;
    if (!HasObjects(CurrentFrame()))
        m_pBar->EnableChildWindows(TRUE);
    m_pBar->ReleaseSnapshot();
    m_pBar->DeactivateCurrent();
}

void CEffectsFrameWnd::SelectEffect(const std::string& name) {
    if (m_pBar)
        m_pBar->SelectEffectByName(name);
}

void CEffectsFrameWnd::RegisterCommands(CCommandRouter&) {}
