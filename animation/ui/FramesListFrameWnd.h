// CFramesListFrameWnd: the frame window of the "Frames List" tab: the frames list view with its
// frame toolbar docked at the left.
#pragma once

#include <QMainWindow>

class CCommandRouter;
class CFramesListView;
class QToolBar;

class CFramesListFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CFramesListFrameWnd(QWidget* parent = nullptr);

    // The frame toolbar; its buttons come with the commands.
    QToolBar* GetFrameToolBar() const { return m_pToolBar; }
    CFramesListView* GetView() const { return m_pView; }
    // The Frame menu's commands and the frame toolbar's buttons.
    void RegisterCommands(CCommandRouter& router);

private:
    CFramesListView* m_pView;
    QToolBar* m_pToolBar;
};
