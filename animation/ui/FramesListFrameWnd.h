// CFramesListFrameWnd: the frame window of the "Frames List" tab: the frames list view with its
// frame toolbar.
#pragma once

#include <QMainWindow>

class CCommandRouter;
class QToolBar;

class CFramesListFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CFramesListFrameWnd(QWidget* parent = nullptr);

    // The frame toolbar; null while it has none.
    QToolBar* GetFrameToolBar() const { return m_pToolBar; }
    // The window's own commands.
    void RegisterCommands(CCommandRouter& router);

private:
    QToolBar* m_pToolBar = nullptr;
};
