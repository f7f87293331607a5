// CPreviewImageFrameWnd: the frame window of the Preview tab: the page showing the exported
// image and the preview bar docked below it. The preview is the animation or the current frame
// written with the current settings into a file of the program's private temporary folder. It
// follows the document: every update of the document's views shows the settings again and,
// while the tab is shown, refreshes the preview.
#pragma once

#include "model/document/DocView.h"
#include "widgets/DocViewRegistration.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class CCommandRouter;
class CPreviewImageDlgBar;
class CPreviewImageView;

class CPreviewImageFrameWnd : public QMainWindow, public IDocView {
    Q_OBJECT
public:
    explicit CPreviewImageFrameWnd(QWidget* parent = nullptr);

    // Another frame, other frames or objects, or another document: what Save would write may
    // have changed.
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;
    // Creates and docks the preview bar, once; false when that fails.
    bool CreateDlgBar();
    // Writes the preview file in the bar's format and shows it with its size; the size, 0 when
    // nothing was written (no frame, or the write failed, which is reported).
    long UpdatePreview();
    // A refresh after a change of the settings or the format: changes in quick succession make
    // one, shortly after the last. A window that is not shown waits for its tab to be entered.
    void SchedulePreviewUpdate();
    bool IsPreviewUpdatePending() const { return m_UpdateTimer.isActive(); }
    // Runs a pending refresh now.
    void FlushPreviewUpdate();

    CPreviewImageView* GetPreviewView() const { return m_pView; }
    CPreviewImageDlgBar* GetDlgBar() const { return m_pBar; }
    // Runs the command of the program once control returns to the event loop.
    void PostCommand(unsigned id);
    // "Save..." and "Export Html File..." of the bar.
    void RegisterCommands(CCommandRouter& router);

private:
    void BindBarButtons();

    CPreviewImageView* m_pView;
    CPreviewImageDlgBar* m_pBar = nullptr;
    QPointer<CCommandRouter> m_pRouter;
    QTimer m_UpdateTimer;
    CDocViewRegistration m_Registration{this};
};
