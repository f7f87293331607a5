/*
 * Sets up the frames list with its toolbar and connects the frame commands to the list view. Each
 * command gets a handler and an enabling test that the router evaluates later, so the tests look
 * up the document, tab and selection afresh. The toolbar holds the router's own actions, which is
 * why it stays empty until RegisterCommands has run.
 */
#include "animation/ui/FramesListFrameWnd.h"

#include "animation/frames/FramesListOperations.h"
#include "animation/ui/EditDelayDlg.h"
#include "animation/ui/FramesListIcons.h"
#include "animation/ui/FramesListView.h"
#include "model/app/VantoraApp.h"
#include "model/commands/MoveFrameCmd.h"
#include "model/document/VantoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"

#include <QAction>
#include <QToolBar>

namespace {

// The frame toolbar's buttons, top to bottom.
constexpr UINT kToolBarButtons[] = {
    ID_ADD_FRAME,          ID_ADD_FRAMES_FROM_FILES,  ID_DUPLICATE_FRAMES,
    ID_DELETE_FRAMES,      ID_REVERSE_ORDER,          ID_MOVE_TO_FIRST_FRAME,
    ID_MOVE_TO_LAST_FRAME, ID_MOVE_TO_PREVIOUS_FRAME, ID_MOVE_TO_NEXT_FRAME,
    ID_MOVE_FORWARD,
};

bool OnComposeTab() {
    return AfxGetApp()->m_nMainTabMode == 0;
}

// No document counts as no frames, so the tests for one or two frames fail without a check of
// their own.
int FrameCount() {
    const CVantoraDoc* doc = GetCurrentDoc();
    return doc ? doc->GetFrameCount() : 0;
}

} // namespace

CFramesListFrameWnd::CFramesListFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CFramesListView(this)),
      m_pToolBar(new QToolBar(QStringLiteral("Frame"), this)) {
    // QMainWindow makes itself a top-level window by default; the Widget flag lets it sit inside
    // its parent.
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
    // QMainWindow's saved state identifies toolbars by object name, so a changed name would no
    // longer match a layout saved earlier.
    m_pToolBar->setObjectName(QStringLiteral("131"));
    m_pToolBar->setOrientation(Qt::Vertical);
    m_pToolBar->setAllowedAreas(Qt::LeftToolBarArea);
    m_pToolBar->setIconSize(QSize(20, 20));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::LeftToolBarArea, m_pToolBar);
}

void CFramesListFrameWnd::RegisterCommands(CCommandRouter& router) {
    // The handlers stored in the router hold this raw pointer, and the delay command holds this
    // window, so both must exist for as long as the router can run them.
    CFramesListView* view = m_pView;
    // Every frame command works on the Compose tab only.
    auto enableOnCompose = [&router](UINT id, std::function<bool()> enabled) {
        // The condition moves into the stored closure, since it outlives this call. The tab is
        // tested first, so on another tab the condition is not evaluated at all.
        router.AddUpdate(id, [enabled = std::move(enabled)](CCmdUI& ui) {
            ui.Enable(OnComposeTab() && enabled());
        });
    };
    // The helper lambda is captured by reference, which works because add is used only during this
    // call; what goes into the router captures by value.
    auto add = [&router, view, &enableOnCompose](UINT id, void (CFramesListView::*run)(),
                                                 std::function<bool()> enabled) {
        router.Add(id, [view, run] { (view->*run)(); });
        enableOnCompose(id, std::move(enabled));
    };
    auto always = [] { return true; };
    auto hasSelection = [view] { return !view->GetSelection().IsEmpty(); };
    auto canMove = [view](int kind) {
        // Returns a test bound to one kind of move. The document is looked up inside it, so a
        // banner opened after registration is the one examined.
        return [view, kind] {
            const CVantoraDoc* doc = GetCurrentDoc();
            return doc && CanMoveSelectedFrames(*doc, *view, kind);
        };
    };
    add(ID_ADD_FRAME, &CFramesListView::AddFrame, always);
    add(ID_ADD_FRAMES_FROM_FILES, &CFramesListView::AddFramesFromFiles, always);
    add(ID_DUPLICATE_FRAMES, &CFramesListView::DuplicateFrames, hasSelection);
    add(ID_DELETE_FRAMES, &CFramesListView::DeleteFrames, hasSelection);
    add(ID_REVERSE_ORDER, &CFramesListView::ReverseOrder, [] { return FrameCount() >= 2; });
    add(ID_MOVE_TO_FIRST_FRAME, &CFramesListView::MoveToFirst, canMove(kMoveToFirstFrame));
    add(ID_MOVE_TO_LAST_FRAME, &CFramesListView::MoveToLast, canMove(kMoveToLastFrame));
    add(ID_MOVE_TO_PREVIOUS_FRAME, &CFramesListView::MoveToPrevious, canMove(kMoveToPreviousFrame));
    add(ID_MOVE_TO_NEXT_FRAME, &CFramesListView::MoveToNext, canMove(kMoveToNextFrame));
    // Registered by hand because add takes only methods of the view, while this dialog function
    // needs the window as its parent.
    router.Add(ID_FRAME_DELAY, [this] { EditFramesDelay(window()); });
    enableOnCompose(ID_FRAME_DELAY, [] { return FrameCount() >= 1; });

    // The buttons are the router's actions, so they enable, disable and run as the menu does;
    // a change of the selection that no update of the document follows (a Ctrl+click) brings
    // them up to date too.
    connect(view, &CFramesListView::selectionChanged, &router, &CCommandRouter::ScheduleUpdate,
            Qt::UniqueConnection);
    // Clearing first lets a second registration rebuild the bar instead of appending a second set
    // of buttons.
    m_pToolBar->clear();
    for (UINT id : kToolBarButtons) {
        QAction* action = router.Action(id);
        // An icon the action already carries is kept; the fallback fills only the gaps.
        if (action->icon().isNull())
            action->setIcon(FrameCommandIcon(id));
        m_pToolBar->addAction(action);
    }
}
