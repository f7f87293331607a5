// CProgressStatusBar: the main window's status bar. Pane 0 shows "Ready", the prompts of the
// commands under the mouse, and while a long operation runs its caption with a progress bar
// beside it. Each position repaints the bar and the caption at once, so that they show even
// between the event passes of a long operation that runs on the user-interface thread.
#pragma once

#include "platform/Hooks.h"

#include <QStatusBar>
#include <QString>

#include <string>

class QLabel;
class QProgressBar;

class CProgressStatusBar : public QStatusBar, public IProgressDisplay {
    Q_OBJECT
public:
    explicit CProgressStatusBar(QWidget* parent = nullptr);

    // Shows the caption in pane 0 (an empty caption leaves the text and gives the whole pane to
    // the bar); the bar appears with the first position. A begin while a progress shows keeps
    // the text saved by the first one.
    void BeginProgress(const std::string& caption);
    // Clamped to the range; nothing without a begin.
    void SetProgressPos(int pos);
    // Hides the bar and brings back the text pane 0 had before the begin; nothing without one.
    void EndProgress();
    bool IsProgressActive() const { return m_bActive; }

    // IProgressDisplay. An empty range (upper not above lower) shows a full bar. The range
    // returns to 0..100 at each end.
    void Begin(const std::string& caption) override { BeginProgress(caption); }
    void SetRange(int lower, int upper) override;
    void SetPos(int pos) override { SetProgressPos(pos); }
    void End() override { EndProgress(); }

    // The text of pane 0, and setting it (the idle text while no progress shows).
    QString GetPaneText() const;
    void SetPaneText(const QString& text);

    QProgressBar* m_wndProgress;
    QString m_strSavedText;

private:
    class CPane;
    void Relayout();

    CPane* m_pPane;
    QLabel* m_pText;
    bool m_bActive = false;
    bool m_bCaptionShown = false;
    int m_nLower = 0;
    int m_nUpper = 100;
};
