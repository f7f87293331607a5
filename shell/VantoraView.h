// CVantoraView: the main window's client, a tab view with the tabs "Compose", "Effects" and
// "Preview", each holding a frame window with its own view. It keeps the application's active
// main tab (0 Compose, 1 Effects, 2 Preview) and runs what a tab needs when it is left and
// entered.
#pragma once

#include "model/document/DocView.h"
#include "platform/WinTypes.h"
#include "widgets/DocViewRegistration.h"

#include <QTabWidget>

class CCommandRouter;
class CEditBannerFrameWnd;
class CEffectsFrameWnd;
class CPreviewImageFrameWnd;

class CVantoraView : public QTabWidget, public IMainView {
    Q_OBJECT
public:
    explicit CVantoraView(QWidget* parent = nullptr);

    // Adds the window as a tab with the caption; returns the tab's index.
    int AddTabFrame(QWidget* frame, const QString& caption);
    // The switch of the main tab to index: nothing when that tab is active already or the index
    // is not a tab's; else the old tab is left, the application's tab mode set and the new tab
    // entered.
    void OnChangeActiveTab(int index);
    // The docked bars of the Effects and Preview tabs; FALSE when one cannot be made.
    BOOL CreateTabBars();
    void SelectEffect(const std::string& name) override;
    // The Effects or Preview tab on show is left, as a switch to another tab leaves it.
    void OnDocumentReplacing() override;
    // A tab left for a replaced document is entered again, from the document as it now is,
    // as when the user switches to it.
    void ReenterReplacedTab();
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override {}

    // The tab windows; null when the tab holds another kind of window.
    CEditBannerFrameWnd* GetComposeFrame() const;
    CEffectsFrameWnd* GetEffectsFrame() const;
    CPreviewImageFrameWnd* GetPreviewFrame() const;

    // The view's and the tab windows' own commands.
    void RegisterCommands(CCommandRouter& router);

signals:
    // After a switch of the main tab.
    void mainTabChanged(int index);

private:
    // Leaves or enters the main tab by its index.
    void ActivateTab(int index, BOOL activate);
    // Leaving Compose hides the Object Properties and Preset Objects bars and remembers which
    // were shown; coming back shows those again.
    void ShowComposeBars(BOOL show);
    void ActivateEffectsTab(BOOL activate);
    void ActivatePreviewTab(BOOL activate);

    bool m_bPropertiesBarWasVisible = false;
    bool m_bPresetObjectsBarWasVisible = false;
    bool m_bLeftForReplacedDocument = false;
    CDocViewRegistration m_Registration{this};
};
