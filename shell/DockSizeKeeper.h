// CDockSizeKeeper: keeps the docked bars of a main window at the sizes they are meant to have.
// A window made small squeezes its bars; once it grows again, each bar gets back the size it had
// before (the one it started with or the user last gave it, and never less than the size its
// content needs).
#pragma once

#include <QObject>
#include <QSize>

#include <vector>

class QDockWidget;
class QMainWindow;

class CDockSizeKeeper : public QObject {
    Q_OBJECT
public:
    explicit CDockSizeKeeper(QMainWindow* window);

    // Keeps the bar's width (Qt::Horizontal) or height (Qt::Vertical) at `size` or more: the
    // size it starts with, and the least that shows its content.
    void Keep(QDockWidget* dock, Qt::Orientation orientation, int size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SBar {
        QDockWidget* dock;
        Qt::Orientation orientation;
        int least;
        int wanted;
    };
    int SizeOf(const SBar& bar) const;
    // After the window's own resize: bars below their size get it back where there is room.
    void Restore();

    QMainWindow* m_pWindow;
    std::vector<SBar> m_Bars;
    // The window's size after its last resize: a bar resized while it stays is resized by the
    // user (a splitter dragged) or by a neighbour shown or hidden.
    QSize m_WindowSize;
    bool m_bRestoring = false;
};
