#include "shell/EditBannerView.h"

#include <QPainter>

// Stand-in until the editing view is written: it shows where the banner lies, without a
// current frame, objects or tools.
CEditBannerView::CEditBannerView(QWidget* parent) : COriginalView(parent) {}

void CEditBannerView::OnUpdate(IDocView*, int, CAnimFrame*) {
    UpdateScrollSizes();
    UpdateImageRect();
    viewport()->update();
}

void CEditBannerView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Mid));
    const QPoint scroll = GetScrollPosition();
    const QRect banner(m_rcBanner.left - scroll.x(), m_rcBanner.top - scroll.y(),
                       m_rcBanner.right - m_rcBanner.left, m_rcBanner.bottom - m_rcBanner.top);
    painter.fillRect(banner, Qt::white);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(banner.adjusted(-1, -1, 0, 0));
}
