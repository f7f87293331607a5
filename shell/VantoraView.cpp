/*
 * Holds the three main tabs and switches what belongs to each: the main window's bars for Compose,
 * the running preview for Effects, the page for Preview. A switch arrives through currentChanged,
 * leaves the old tab, stores the new index in the application and enters the new tab. When the
 * document is replaced, Effects or Preview is left early and a flag is set. Re-entering the tab or
 * switching to another one clears that flag, so a tab is not left twice in a row.
 */
#include "shell/VantoraView.h"

#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "animation/ui/PreviewImageView.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/MainFrame.h"

#include <QTabBar>

namespace {

// These are tab positions and must match the order of the AddTabFrame calls in the constructor,
// because the getters look the windows up by them.
enum : int { kComposeTab = 0, kEffectsTab = 1, kPreviewTab = 2 };

} // namespace

CVantoraView::CVantoraView(QWidget* parent) : QTabWidget(parent) {
    setTabPosition(QTabWidget::North);
    setMovable(false);
    setDocumentMode(true);
    AddTabFrame(new CEditBannerFrameWnd, QStringLiteral("Compose"));
    AddTabFrame(new CEffectsFrameWnd, QStringLiteral("Effects"));
    AddTabFrame(new CPreviewImageFrameWnd, QStringLiteral("Preview"));
    // Connected after the tabs are added: the first tab added becomes the current one, and that
    // change must not run the handler.
    connect(this, &QTabWidget::currentChanged, this, &CVantoraView::OnChangeActiveTab);
}

int CVantoraView::AddTabFrame(QWidget* frame, const QString& caption) {
    addTab(frame, caption);
    return count() - 1;
}

CEditBannerFrameWnd* CVantoraView::GetComposeFrame() const {
    return qobject_cast<CEditBannerFrameWnd*>(widget(kComposeTab));
}

CEffectsFrameWnd* CVantoraView::GetEffectsFrame() const {
    return qobject_cast<CEffectsFrameWnd*>(widget(kEffectsTab));
}

CPreviewImageFrameWnd* CVantoraView::GetPreviewFrame() const {
    return qobject_cast<CPreviewImageFrameWnd*>(widget(kPreviewTab));
}

void CVantoraView::OnChangeActiveTab(int index) {
    CVantoraApp* app = AfxGetApp();
    // Qt reports only the new index, so the tab to leave comes from the application's mode. This
    // also means the mode must not be set before the old tab has been left.
    const int old = app->m_nMainTabMode;
    if (index == old || index < kComposeTab || index > kPreviewTab)
        return;
    // A tab left for a replaced document is not left twice.
    if (!m_bLeftForReplacedDocument)
        ActivateTab(old, FALSE);
    m_bLeftForReplacedDocument = false;
    app->m_nMainTabMode = index;
    ActivateTab(index, TRUE);
    emit mainTabChanged(index);
}

void CVantoraView::ActivateTab(int index, BOOL activate) {
    switch (index) {
    case kComposeTab:
        ShowComposeBars(activate);
        break;
    case kEffectsTab:
        ActivateEffectsTab(activate);
        break;
    case kPreviewTab:
        ActivatePreviewTab(activate);
        break;
    default:
        break;
    }
}

void CVantoraView::OnDocumentReplacing() {
    // The tab is read from the application's mode and stays the active one; only its contents are
    // stopped. With Compose active the flag stays false, and ReenterReplacedTab then does nothing.
    const int tab = AfxGetApp()->m_nMainTabMode;
    // Compose follows the document through its views' updates.
    if (m_bLeftForReplacedDocument || (tab != kEffectsTab && tab != kPreviewTab))
        return;
    ActivateTab(tab, FALSE);
    m_bLeftForReplacedDocument = true;
}

void CVantoraView::ReenterReplacedTab() {
    if (!m_bLeftForReplacedDocument)
        return;
    m_bLeftForReplacedDocument = false;
    ActivateTab(AfxGetApp()->m_nMainTabMode, TRUE);
}

void CVantoraView::ShowComposeBars(BOOL show) {
    // Until the view sits inside a main frame, window() is some other widget and there are no bars
    // to switch.
    auto* frame = qobject_cast<CMainFrame*>(window());
    if (!frame)
        return;
    if (!show) {
        // Each bar's state is read before the bar is hidden; read afterwards, it would be
        // remembered as hidden and would not come back.
        m_bPropertiesBarWasVisible = frame->IsPropertiesBarVisible();
        frame->ShowPropertiesBar(FALSE);
        m_bPresetObjectsBarWasVisible = frame->IsPresetObjectsBarVisible();
        frame->ShowPresetObjectsBar(FALSE);
        return;
    }
    // A bar that was already hidden when Compose was left stays hidden. With the properties bar
    // shown and the preset bar hidden at that time, only the properties bar returns.
    if (m_bPropertiesBarWasVisible && !frame->IsPropertiesBarVisible())
        frame->ShowPropertiesBar(TRUE);
    if (m_bPresetObjectsBarWasVisible && !frame->IsPresetObjectsBarVisible())
        frame->ShowPresetObjectsBar(TRUE);
}

void CVantoraView::ActivateEffectsTab(BOOL activate) {
    CEffectsFrameWnd* effects = GetEffectsFrame();
    if (!effects)
        return;
    const CVantoraDoc* doc = GetCurrentDoc();
    // The document gives its list as a view interface, so a cast finds the widget behind it.
    // Without a document or a widget the preview still starts and stops, and only the enabling is
    // skipped.
    QWidget* framesList = doc ? dynamic_cast<QWidget*>(doc->GetFramesListView()) : nullptr;
    if (activate) {
        // No frame can be chosen while the effects are previewed.
        if (framesList)
            framesList->setEnabled(false);
        effects->StartPreview();
    } else {
        effects->StopPreview();
        if (framesList)
            framesList->setEnabled(true);
    }
}

void CVantoraView::ActivatePreviewTab(BOOL activate) {
    CPreviewImageFrameWnd* preview = GetPreviewFrame();
    if (!preview)
        return;
    if (activate)
        preview->UpdatePreview();
    else
        preview->GetPreviewView()->ClearPage();
}

BOOL CVantoraView::CreateTabBars() {
    // A missing tab window counts as success. A failure on the Effects tab returns at once, so the
    // Preview bar is then not attempted.
    if (CEffectsFrameWnd* effects = GetEffectsFrame(); effects && !effects->CreateDlgBar())
        return FALSE;
    if (CPreviewImageFrameWnd* preview = GetPreviewFrame(); preview && !preview->CreateDlgBar())
        return FALSE;
    return TRUE;
}

void CVantoraView::SelectEffect(const std::string& name) {
    // setCurrentIndex emits currentChanged before it returns, so the Effects tab has been entered
    // and its preview started by the time the effect is selected.
    if (currentIndex() != kEffectsTab)
        setCurrentIndex(kEffectsTab);
    if (CEffectsFrameWnd* effects = GetEffectsFrame())
        effects->SelectEffect(name);
}

void CVantoraView::RegisterCommands(CCommandRouter& router) {
    if (CEditBannerFrameWnd* compose = GetComposeFrame())
        compose->RegisterCommands(router);
    if (CEffectsFrameWnd* effects = GetEffectsFrame())
        effects->RegisterCommands(router);
    if (CPreviewImageFrameWnd* preview = GetPreviewFrame())
        preview->RegisterCommands(router);
}
