// CAnimationViewBar: the frames bar docked on the left, a tabbed bar whose one tab, "Frames
// List", holds the frames list's frame window.
#pragma once

#include <QDockWidget>

class CFramesListFrameWnd;
class QTabWidget;

class CAnimationViewBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CAnimationViewBar(QWidget* parent = nullptr);

    // Adds the window as a tab with the caption; returns the tab's index.
    int AddTabFrame(QWidget* frame, const QString& caption);
    CFramesListFrameWnd* GetFramesListFrame() const { return m_pFramesList; }
    QTabWidget* GetTabs() const { return m_pTabs; }

private:
    QTabWidget* m_pTabs;
    CFramesListFrameWnd* m_pFramesList;
};
