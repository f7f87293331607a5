/*
 * Builds the dock's tab widget and puts the frames list window in its first tab.
 */
#include "animation/ui/AnimationViewBar.h"

#include "animation/ui/FramesListFrameWnd.h"

#include <QTabWidget>

CAnimationViewBar::CAnimationViewBar(QWidget* parent)
    : QDockWidget(QString(), parent), m_pTabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("1030")); // the bar's id
    m_pTabs->setTabPosition(QTabWidget::South);
    m_pTabs->setMovable(false);
    setWidget(m_pTabs);
    // Created without a parent; addTab gives it one, and so an owner.
    m_pFramesList = new CFramesListFrameWnd;
    AddTabFrame(m_pFramesList, QStringLiteral("Frames List"));
}

int CAnimationViewBar::AddTabFrame(QWidget* frame, const QString& caption) {
    m_pTabs->addTab(frame, caption);
    // addTab appends, so the new tab is the last.
    return m_pTabs->count() - 1;
}
