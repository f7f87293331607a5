#include "shell/DockSizeKeeper.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>

#include <algorithm>

CDockSizeKeeper::CDockSizeKeeper(QMainWindow* window) : QObject(window), m_pWindow(window) {
    // The window's layout has placed the bars by the time this filter sees its resize.
    window->installEventFilter(this);
}

void CDockSizeKeeper::Keep(QDockWidget* dock, Qt::Orientation orientation, int size) {
    m_Bars.push_back(SBar{dock, orientation, size, size});
    dock->installEventFilter(this);
}

int CDockSizeKeeper::SizeOf(const SBar& bar) const {
    return bar.orientation == Qt::Horizontal ? bar.dock->width() : bar.dock->height();
}

bool CDockSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize)
        return false;
    if (watched == m_pWindow) {
        Restore();
        m_WindowSize = m_pWindow->size();
        return false;
    }
    if (m_bRestoring || m_pWindow->size() != m_WindowSize)
        return false;
    for (SBar& bar : m_Bars)
        if (bar.dock == watched && bar.dock->isVisible() && !bar.dock->isFloating())
            bar.wanted = std::max(bar.least, SizeOf(bar));
    return false;
}

void CDockSizeKeeper::Restore() {
    if (!m_WindowSize.isValid())
        return; // the first layout places the bars at their starting sizes
    QList<QDockWidget*> docks[2];
    QList<int> sizes[2];
    for (const SBar& bar : m_Bars) {
        if (!bar.dock->isVisible() || bar.dock->isFloating() || SizeOf(bar) >= bar.wanted)
            continue;
        const int i = bar.orientation == Qt::Horizontal ? 0 : 1;
        docks[i] << bar.dock;
        sizes[i] << bar.wanted;
    }
    if (docks[0].isEmpty() && docks[1].isEmpty())
        return;
    // Laid out at once, so that the bars' resizes are known for this pass and not for the
    // user's.
    m_bRestoring = true;
    if (!docks[0].isEmpty())
        m_pWindow->resizeDocks(docks[0], sizes[0], Qt::Horizontal);
    if (!docks[1].isEmpty())
        m_pWindow->resizeDocks(docks[1], sizes[1], Qt::Vertical);
    if (QLayout* layout = m_pWindow->layout())
        layout->activate();
    m_bRestoring = false;
}
