/*
 * Writes the current document as an image to a private temporary file and shows that file in the
 * view. Changes from the document and from the bar go through SchedulePreviewUpdate, whose timer
 * gathers them into one UpdatePreview, and the size of the file then goes back to the bar. The bar
 * and the command router may arrive in either order, so CreateDlgBar and RegisterCommands each
 * call BindBarButtons, which acts once both are there.
 */
#include "animation/ui/PreviewImageFrameWnd.h"

#include "animation/export/PreviewImage.h"
#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageView.h"
#include "model/document/VantoraDoc.h"
#include "platform/Hooks.h"
#include "platform/LongJob.h"
#include "platform/TempFolder.h"
#include "widgets/CommandRouter.h"
#include "widgets/WaitCursor.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>

namespace {

// Changes closer together than this make one refresh.
constexpr int kUpdateDelayMs = 150;

} // namespace

CPreviewImageFrameWnd::CPreviewImageFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CPreviewImageView(this)) {
    // QMainWindow makes itself a top-level window by default; this flag lets it sit inside its
    // parent as a plain child.
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
    setDockOptions(QMainWindow::AnimatedDocks);
    m_UpdateTimer.setSingleShot(true);
    m_UpdateTimer.setInterval(kUpdateDelayMs);
    // During a long job the timer starts itself again every 150 ms, so the refresh is put off and
    // not lost.
    connect(&m_UpdateTimer, &QTimer::timeout, this, [this] {
        // A tab that is not shown is written again when it is entered; a long job under way
        // has the document to itself until it ends.
        if (IsLongJobRunning())
            m_UpdateTimer.start();
        else if (isVisible())
            UpdatePreview();
    });
}

// A repeated call keeps the bar that exists, so its buttons are not bound twice.
bool CPreviewImageFrameWnd::CreateDlgBar() {
    if (m_pBar)
        return true;
    m_pBar = new CPreviewImageDlgBar(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pBar);
    BindBarButtons();
    return true;
}

// Sender, hint and frame are ignored: every update leads to the same full refresh. The bar's
// controls are brought up to date even while the tab is hidden.
void CPreviewImageFrameWnd::OnUpdate(IDocView*, int, CAnimFrame*) {
    if (m_pBar)
        m_pBar->ShowSettings();
    // A hidden tab is written again when it is entered.
    if (isVisible())
        SchedulePreviewUpdate();
}

// Starting a running timer begins its interval anew: changes at 0, 100 and 200 ms give one refresh
// at about 350 ms.
void CPreviewImageFrameWnd::SchedulePreviewUpdate() {
    m_UpdateTimer.start();
}

// Carries out a waiting refresh at once and does nothing when none is waiting. Unlike the timeout,
// it checks neither visibility nor a running long job, which is left to the caller.
void CPreviewImageFrameWnd::FlushPreviewUpdate() {
    if (!m_UpdateTimer.isActive())
        return;
    m_UpdateTimer.stop();
    UpdatePreview();
}

// Returns the size of the written file in bytes, or 0 when there is nothing to show. Stopping the
// timer first absorbs a waiting refresh, so the same state is not written twice.
long CPreviewImageFrameWnd::UpdatePreview() {
    m_UpdateTimer.stop();
    const int format = m_pBar ? m_pBar->GetFormat() : kPreviewGif;
    // The page lets go of the file before it is written again.
    m_pView->ClearPage();
    long size = 0;
    CVantoraDoc* doc = GetCurrentDoc();
    if (doc && doc->GetFrameCount() > 0) {
        const std::string path = GetPrivateTempPath(PreviewFileName(format));
        // Stays FALSE when no temporary path could be had, so that case is reported like a failed
        // save.
        BOOL saved = FALSE;
        SWriteFailure failure;
        if (!path.empty()) {
            // Limited to this block, so the wait cursor is gone before a message box can open.
            SWaitCursor wait;
            saved = SavePreviewImage(*doc, format, path, kMakingPreviewText, &failure);
        }
        if (saved) {
            size = long(QFileInfo(QString::fromStdString(path)).size());
            m_pView->Navigate(QUrl::fromLocalFile(QString::fromStdString(path)));
        } else {
            AfxMessageBox(
                WithWriteFailureReason(PreviewTarget(format) == EExportTarget::kWholeAnimation
                                           ? "Saving the animation to file failed!"
                                           : "Saving the active frame to file failed!",
                                       failure),
                MB_OK | MB_ICONSTOP);
        }
    }
    if (m_pBar)
        m_pBar->ShowFileSize(size);
    return size;
}

// Queued, so the command runs from the event loop once the caller has returned. Qt drops the call
// if the router is destroyed before then. Until RegisterCommands has set a router, nothing is
// posted.
void CPreviewImageFrameWnd::PostCommand(unsigned id) {
    if (CCommandRouter* router = m_pRouter)
        QMetaObject::invokeMethod(
            router, [router, id] { router->Execute(id); }, Qt::QueuedConnection);
}

void CPreviewImageFrameWnd::RegisterCommands(CCommandRouter& router) {
    m_pRouter = &router;
    // The document is looked up at each update, so the state follows whichever one is current.
    auto hasFrames = [](CCmdUI& ui) {
        const CVantoraDoc* doc = GetCurrentDoc();
        ui.Enable(doc && doc->GetFrameCount() > 0);
    };
    // The bar is tested when the command runs, because the commands may be registered before it
    // exists.
    router.Add(CPreviewImageDlgBar::kSaveId, [this] {
        if (m_pBar)
            m_pBar->OnSave();
    });
    router.AddUpdate(CPreviewImageDlgBar::kSaveId, hasFrames);
    router.Add(CPreviewImageDlgBar::kExportHtmlId, [this] {
        if (m_pBar)
            m_pBar->OnExportHtml();
    });
    router.AddUpdate(CPreviewImageDlgBar::kExportHtmlId, hasFrames);
    BindBarButtons();
}

// Must get past this test only once for a bar and router: another pass would connect the buttons
// again, and each click would run its command twice.
void CPreviewImageFrameWnd::BindBarButtons() {
    CCommandRouter* router = m_pRouter;
    if (!m_pBar || !router)
        return;
    const std::pair<UINT, QPushButton*> buttons[] = {
        {CPreviewImageDlgBar::kSaveId, m_pBar->GetSaveButton()},
        {CPreviewImageDlgBar::kExportHtmlId, m_pBar->GetExportHtmlButton()},
    };
    // The buttons run and enable as their commands do.
    for (const auto& [id, button] : buttons) {
        QAction* action = router->Action(id);
        // The changed signal reports only later changes, so the present state is copied first.
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        connect(button, &QPushButton::clicked, router, [router, id] { router->Execute(id); });
    }
}
