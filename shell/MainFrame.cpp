/*
 * Builds the main window and ties its parts together through the command router. The constructor
 * makes the router first, then the view, the menus and the bars, and has them register their
 * commands once they all exist. From then on document updates, tab changes, clipboard changes and
 * focus moves make the router refresh its items, and the update handlers read the current tab and
 * widget state afresh. Zoom commands reach their view through the current document, while closing
 * and dropped files go to callbacks set from outside.
 */
#include "shell/MainFrame.h"

#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "properties/EditPropertiesBar.h"
#include "shell/DockSizeKeeper.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/EditBannerView.h"
#include "shell/HelpCommands.h"
#include "shell/MainMenu.h"
#include "shell/PresetedObjectsBar.h"
#include "shell/ProgressStatusBar.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/DocViewRegistration.h"
#include "widgets/FocusedInput.h"
#include "widgets/HistoryKeyFilter.h"
#include "widgets/OriginalView.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

namespace {

// Starting sizes in pixels, which CDockSizeKeeper is given as well; the presets width is a lower
// bound that CreateDockingBars may raise.
constexpr int kFramesBarWidth = 172;
constexpr int kPresetObjectsBarWidth = 180;
constexpr int kPropertiesBarHeight = 350;

// Read anew on each call, so handlers registered once still follow the tab: 0 is Compose, 1
// Effects and 2 Preview.
int MainTabMode() {
    return AfxGetApp()->m_nMainTabMode;
}

} // namespace

// Refreshes the commands after every update of the document's views.
class CMainFrame::CCommandUiUpdater : public IDocView {
public:
    explicit CCommandUiUpdater(CCommandRouter& router) : m_Router(router) {}
    void OnUpdate(IDocView*, int, CAnimFrame*) override { m_Router.ScheduleUpdate(); }

private:
    CCommandRouter& m_Router;
    // Declared after m_Router, so it is built once the reference is bound and destroyed before it.
    CDocViewRegistration m_Registration{this};
};

// The order matters: the menus and the tool bar take their actions from the router, and
// RegisterCommands dereferences the view and the bars, so it has to follow CreateDockingBars.
CMainFrame::CMainFrame() : m_pRouter(new CCommandRouter(this)) {
    setObjectName(QStringLiteral("MainFrame"));
    setContextMenuPolicy(Qt::NoContextMenu);
    m_pView = new CVantoraView(this);
    setCentralWidget(m_pView);
    // Bars are named by their ids.
    menuBar()->setObjectName(QStringLiteral("59398"));
    m_pEmptyRecentListItem = BuildMainMenu(menuBar(), *m_pRouter).emptyRecentListItem;
    CreateToolBar();
    CreateDockingBars();
    m_wndStatusBar = new CProgressStatusBar(this);
    m_wndStatusBar->setObjectName(QStringLiteral("59393"));
    setStatusBar(m_wndStatusBar);
    SetDocumentTitle("Untitled");

    RegisterCommands();
    // Undo and Redo keys in the bars' fields are the Edit menu's, as on the canvas.
    new CHistoryKeyFilter(this);
    m_pUpdater = std::make_unique<CCommandUiUpdater>(*m_pRouter);
    // Tab, clipboard and focus changes are no document updates, so the updater above does not see
    // them. The zoom items and the Compose-only toggles, for instance, depend on the tab and could
    // otherwise stay stale until the document next changes.
    connect(m_pView, &CVantoraView::mainTabChanged, m_pRouter, &CCommandRouter::UpdateCommandUi);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, m_pRouter,
            &CCommandRouter::UpdateCommandUi);
    connect(qApp, &QApplication::focusChanged, m_pRouter, &CCommandRouter::ScheduleUpdate);
}

// The listener is cleared here because the child widgets are still alive in this body; the base
// class destructor deletes them afterwards, in an order this class does not control.
CMainFrame::~CMainFrame() {
    // The bars may go before the views.
    if (CEditBannerView* view = GetEditView())
        view->SetSelectionListener(nullptr);
}

void CMainFrame::CreateToolBar() {
    m_wndToolBar = addToolBar(QStringLiteral("Standard"));
    m_wndToolBar->setObjectName(QStringLiteral("59392"));
    m_wndToolBar->setIconSize(QSize(24, 24));
    // A 0 in the list stands for a separator, the other values for command ids whose shared router
    // action goes on the bar.
    const UINT buttons[] = {
        ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE,  0, ID_EDIT_UNDO,   ID_EDIT_REDO, 0, ID_EDIT_CUT,
        ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, ID_CONTEXT_HELP};
    for (UINT id : buttons) {
        if (id == 0)
            m_wndToolBar->addSeparator();
        else
            m_wndToolBar->addAction(m_pRouter->Action(id));
    }
}

void CMainFrame::CreateDockingBars() {
    m_wndPropertiesBar = new CEditPropertiesBar(m_pRouter, this);
    m_wndPropertiesBar->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_wndFramesBar = new CAnimationViewBar(this);
    m_wndFramesBar->setAllowedAreas(Qt::LeftDockWidgetArea);
    m_wndPresetObjectsBar = new CPresetedObjectsBar(this);
    m_wndPresetObjectsBar->setAllowedAreas(Qt::RightDockWidgetArea);

    // The side bars run the full height; the properties bar lies between them.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_wndFramesBar);
    addDockWidget(Qt::RightDockWidgetArea, m_wndPresetObjectsBar);
    addDockWidget(Qt::BottomDockWidgetArea, m_wndPropertiesBar);
    // The bar's own preferred width wins when it is larger: a preferred 200 gives 200, while 150
    // gives 180. The same value goes to resizeDocks and to the size keeper, so that both agree.
    const int presetsWidth =
        std::max(kPresetObjectsBarWidth, m_wndPresetObjectsBar->GetPreferredWidth());
    resizeDocks({m_wndFramesBar, m_wndPresetObjectsBar}, {kFramesBarWidth, presetsWidth},
                Qt::Horizontal);
    resizeDocks({m_wndPropertiesBar}, {kPropertiesBarHeight}, Qt::Vertical);
    // The starting sizes are the least at which each bar's content shows.
    m_pDockSizes = new CDockSizeKeeper(this);
    m_pDockSizes->Keep(m_wndFramesBar, Qt::Horizontal, kFramesBarWidth);
    m_pDockSizes->Keep(m_wndPresetObjectsBar, Qt::Horizontal, presetsWidth);
    m_pDockSizes->Keep(m_wndPropertiesBar, Qt::Vertical, kPropertiesBarHeight);

    // The editing view tells the properties bar what is selected.
    if (CEditBannerView* view = GetEditView())
        view->SetSelectionListener(m_wndPropertiesBar);
}

// Reaches the view through the main view's Compose frame, not through the document, and gives null
// when either step is missing; callers test for that.
CEditBannerView* CMainFrame::GetEditView() const {
    CEditBannerFrameWnd* compose = m_pView ? m_pView->GetComposeFrame() : nullptr;
    return compose ? compose->GetEditView() : nullptr;
}

// Needs the view and the bars in place. The handlers outlive this call, so they capture this and
// their targets by value, and they look widgets up when they run instead of keeping pointers found
// now.
void CMainFrame::RegisterCommands() {
    CCommandRouter& router = *m_pRouter;

    // Shared by the zoom items: on Preview they are greyed and the check is left as it was;
    // elsewhere the item whose zoom equals the target's is checked, and none is when there is no
    // target.
    auto zoomUpdate = [this](CCmdUI& ui, int zoom) {
        if (MainTabMode() == 2) {
            ui.Enable(FALSE);
            return;
        }
        const COriginalView* target = GetZoomTarget();
        ui.SetCheck(target && target->GetZoom() == zoom ? 1 : 0);
    };
    // The zoom comes from the distance to the first id, so the ids must be consecutive:
    // ID_ZOOM_IN_2X gives 0 + 2 = 2 and the id after it 3.
    router.AddRange(ID_ZOOM_IN_2X, ID_ZOOM_IN_8X,
                    [this](UINT id) { OnZoom(int(id) - int(ID_ZOOM_IN_2X) + 2); });
    router.AddUpdateRange(ID_ZOOM_IN_2X, ID_ZOOM_IN_8X, [zoomUpdate](CCmdUI& ui) {
        zoomUpdate(ui, int(ui.m_nID) - int(ID_ZOOM_IN_2X) + 2);
    });
    // Reductions are negative zoom codes that fall as the id rises: ID_ZOOM_OUT_2X gives -2 and
    // the id after it -3. Code 1 is the actual size.
    router.AddRange(ID_ZOOM_OUT_2X, ID_ZOOM_OUT_8X,
                    [this](UINT id) { OnZoom(int(ID_ZOOM_OUT_2X) - 2 - int(id)); });
    router.AddUpdateRange(ID_ZOOM_OUT_2X, ID_ZOOM_OUT_8X, [zoomUpdate](CCmdUI& ui) {
        zoomUpdate(ui, int(ID_ZOOM_OUT_2X) - 2 - int(ui.m_nID));
    });
    router.Add(ID_ZOOM_ACTUAL_SIZE, [this] { OnZoom(1); });
    router.AddUpdate(ID_ZOOM_ACTUAL_SIZE, [zoomUpdate](CCmdUI& ui) { zoomUpdate(ui, 1); });

    // Bar toggles. A bar that cannot be found leaves its item unchecked and does nothing.
    auto frameToolBar = [this]() -> QWidget* {
        CFramesListFrameWnd* frames = m_wndFramesBar->GetFramesListFrame();
        return frames ? frames->GetFrameToolBar() : nullptr;
    };
    auto paintToolBar = [this]() -> QWidget* {
        CEditBannerFrameWnd* compose = m_pView->GetComposeFrame();
        return compose ? compose->GetPaintToolBar() : nullptr;
    };
    // Registers the command and its update as a pair. The target is a function because the frame
    // and paint tool bars are reached through frames that may be absent; composeOnly greys the
    // item on the other tabs.
    auto addToggle = [&router, this](UINT id, std::function<QWidget*()> target, bool composeOnly) {
        router.Add(id, [this, target] { ToggleWidget(target()); });
        router.AddUpdate(id, [target, composeOnly](CCmdUI& ui) {
            const QWidget* widget = target();
            // Tests isHidden rather than isVisible: a bar not hidden itself stays checked even
            // while its window is not on screen. ToggleWidget uses the same test, so a click flips
            // what the check shows.
            ui.SetCheck(widget && !widget->isHidden() ? 1 : 0);
            if (composeOnly)
                ui.Enable(MainTabMode() == 0);
        });
    };
    addToggle(
        ID_VIEW_FRAMES_LIST, [this] { return m_wndFramesBar; }, false);
    addToggle(ID_VIEW_FRAME_TOOLBAR, frameToolBar, false);
    addToggle(ID_VIEW_PAINT_TOOLBAR, paintToolBar, false);
    addToggle(
        ID_VIEW_PROPERTIES_BAR, [this] { return m_wndPropertiesBar; }, true);
    addToggle(
        ID_VIEW_OBJECTS_BAR, [this] { return m_wndPresetObjectsBar; }, true);

    for (UINT id : {ID_HELP_FINDER, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        router.Add(id, [] { OpenHelpFile(GetHelpFilePath()); });
    router.Add(ID_BUGS_REPORT, [] {
        IProfile* profile = AfxGetApp()->GetProfile();
        OpenSupportPage(profile ? profile->GetProfileString("Default", "SupportHost", "") : "");
    });

    m_pView->RegisterCommands(router);
    m_wndPropertiesBar->RegisterCommands(router);
    if (CFramesListFrameWnd* frames = m_wndFramesBar->GetFramesListFrame())
        frames->RegisterCommands(router);
    m_wndPresetObjectsBar->RegisterCommands(router);
}

void CMainFrame::ToggleWidget(QWidget* widget) {
    if (widget)
        widget->setVisible(widget->isHidden());
}

// Null without a document, on Preview, or when the document's view is not a COriginalView, which
// the casts find out; OnZoom then does nothing.
COriginalView* CMainFrame::GetZoomTarget() const {
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return nullptr;
    switch (MainTabMode()) {
    case 0:
        return dynamic_cast<COriginalView*>(doc->GetEditView());
    case 1:
        return dynamic_cast<COriginalView*>(doc->GetEffectsRenderView());
    default:
        return nullptr;
    }
}

void CMainFrame::OnZoom(int zoom) {
    if (COriginalView* target = GetZoomTarget())
        target->SetZoom(zoom);
}

BOOL CMainFrame::CreateTabBars() {
    return m_pView->CreateTabBars();
}

void CMainFrame::ActivatePropertiesTab(int index) {
    // The object is dropped first, so the index is compared with the active tab and applied after
    // the bar has switched to the background's tabs.
    m_wndPropertiesBar->UpdateForObject(nullptr);
    if (m_wndPropertiesBar->GetActiveTab() != index)
        m_wndPropertiesBar->SetActiveTab(index);
}

bool CMainFrame::IsPropertiesBarVisible() const {
    return !m_wndPropertiesBar->isHidden();
}

bool CMainFrame::IsPresetObjectsBarVisible() const {
    return !m_wndPresetObjectsBar->isHidden();
}

void CMainFrame::ShowPropertiesBar(BOOL show) {
    // Both sides are compared as bool, so any nonzero show counts as TRUE; a request that matches
    // the present state leaves the widget untouched.
    if ((show != FALSE) != IsPropertiesBarVisible())
        m_wndPropertiesBar->setVisible(show != FALSE);
}

void CMainFrame::ShowPresetObjectsBar(BOOL show) {
    if ((show != FALSE) != IsPresetObjectsBarVisible())
        m_wndPresetObjectsBar->setVisible(show != FALSE);
}

void CMainFrame::InitialUpdateFrame() {
    // The search goes through the whole child tree, so views nested in frames and bars are reached
    // too, whichever tab is active.
    for (COriginalView* view : findChildren<COriginalView*>())
        view->OnInitialUpdate();
}

void CMainFrame::SetDocumentTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title) + QStringLiteral(" - Vantora"));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A value typed and not applied counts, as for any command: the check asks to save it.
    SettleFocusedInput(this, ESettleInput::kApply);
    // With no check set the window simply closes.
    if (m_closeCheck && !m_closeCheck()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Entries that are not local files are passed over: a web link followed by two local files gives
// the first of the two.
std::string FirstDroppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile().toStdString();
    return {};
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag left unaccepted here brings no drop event, so the window takes only drags with a
    // local file.
    if (!FirstDroppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // The path is copied out now because the mime data belongs to the drag and cannot be relied on
    // when the queued call runs. With this as the context object, Qt discards the call if the
    // window is destroyed first.
    const std::string path = FirstDroppedFile(event->mimeData());
    if (path.empty())
        return;
    event->acceptProposedAction();
    // The drop ends before the document opens, so a message box never runs inside it.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            // The handler is looked up when the call runs, not when the file is dropped.
            if (m_dropHandler)
                m_dropHandler(path);
        },
        Qt::QueuedConnection);
}
