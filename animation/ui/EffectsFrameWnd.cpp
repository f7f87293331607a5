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
    LoadFrame(nullptr, true);
}

void CEffectsFrameWnd::OnUpdate(IDocView*, int, CAnimFrame*) {
    if (!m_bPreviewRunning || (m_pBar && m_pBar->IsBuildingFrames()))
        return;
    LoadFrame(m_pView->GetEffect(), false);
}

void CEffectsFrameWnd::LoadFrame(CTransitionEffect* keep, bool reportEmpty) {
    CAnimFrame* frame = CurrentFrame();
    CEffectsOptionsDlgBar* bar = m_pBar;
    m_pView->BeginFrame(frame, [bar](const CTransitionEffect& item) {
        return bar ? bar->GetStepSource(item) : nullptr;
    });
    CTransitionEffect* item = bar ? bar->FillEffectList(frame, keep) : nullptr;
    if (reportEmpty && !HasObjects(frame))
        AfxMessageBox(kNoObjectInFrameText, MB_OK | MB_ICONSTOP);
    if (!bar)
        return;
    if (keep && keep != item)
        keep->Deactivate(bar);
    if (!item) {
        bar->ReleaseSnapshot();
        return;
    }
    bar->TakeFrameSnapshot(frame);
    // Activated, not only shown in the style controls, so that its option page is there too; a
    // kept item keeps its page and has its style controls set for the frame's selection.
    item->Activate(bar);
    m_pView->SetEffect(item);
}

void CEffectsFrameWnd::StopPreview() {
    m_bPreviewRunning = false;
    m_pView->StopPreview();
    if (!m_pBar)
        return;
    // The controls are set from the frame each time it is loaded; left, the bar is not held off.
    m_pBar->EnableChildWindows(TRUE);
    m_pBar->ReleaseSnapshot();
    m_pBar->DeactivateCurrent();
}

void CEffectsFrameWnd::SelectEffect(const std::string& name) {
    if (m_pBar)
        m_pBar->SelectEffectByName(name);
}

void CEffectsFrameWnd::RegisterCommands(CCommandRouter&) {}
