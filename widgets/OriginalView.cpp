/*
 * Keeps the geometry of a zoomed banner in a scroll area: its scroll ranges, its rectangle and the
 * zoom code from which both lengths follow. A zoom change or a resize recomputes the ranges and
 * then the rectangle from the current document's size and the viewport. Painting is left to
 * derived views.
 */
#include "widgets/OriginalView.h"

#include "model/document/VantoraDoc.h"

#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kMargin = 2;

// A total of 1004 in a visible 400 gives a range of 0 to 604, a page of 400 and a step of 10.
void SetScrollRange(QScrollBar* bar, int total, int visible) {
    bar->setRange(0, std::max(0, total - visible));
    bar->setPageStep(std::max(1, visible));
    bar->setSingleStep(std::max(1, total / 100));
}

} // namespace

COriginalView::COriginalView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
}

// Refusing 0 keeps the divisions by -m_nZoom valid; -1 is refused too, as actual size has the code
// 1.
bool COriginalView::IsValidZoom(int zoom) {
    return zoom == 1 || (zoom >= 2 && zoom <= 8) || (zoom >= -8 && zoom <= -2);
}

// At code -2 a length of 101 becomes 50, while GetZoomFactor gives 0.5 and thus 50.5.
int COriginalView::ZoomLength(int length) const {
    return m_nZoom >= 1 ? length * m_nZoom : length / -m_nZoom;
}

double COriginalView::GetZoomFactor() const {
    return m_nZoom >= 1 ? double(m_nZoom) : 1.0 / -m_nZoom;
}

QPoint COriginalView::GetScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

BOOL COriginalView::UpdateScrollSizes() {
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return FALSE;
    const QSize visible = viewport()->size();
    SetScrollRange(horizontalScrollBar(), ZoomLength(doc->m_nWidth) + 2 * kMargin, visible.width());
    SetScrollRange(verticalScrollBar(), ZoomLength(doc->m_nHeight) + 2 * kMargin, visible.height());
    return TRUE;
}

BOOL COriginalView::UpdateImageRect() {
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return FALSE;
    const int w = ZoomLength(doc->m_nWidth);
    const int h = ZoomLength(doc->m_nHeight);
    const QSize client = viewport()->size();
    // A banner 100 wide in a 400 viewport spans 150 to 250; one 1000 wide starts at the margin and
    // spans 2 to 1002, within the scroll total of 1004.
    m_rcBanner.left = std::max((client.width() - w) / 2, kMargin);
    m_rcBanner.right = m_rcBanner.left + w;
    m_rcBanner.top = std::max((client.height() - h) / 2, kMargin);
    m_rcBanner.bottom = m_rcBanner.top + h;
    return TRUE;
}

bool COriginalView::SetZoom(int zoom) {
    if (!IsValidZoom(zoom))
        return false;
    // Runs while m_nZoom still holds the old code. Setting the same code skips this call but still
    // updates and repaints.
    if (zoom != m_nZoom)
        OnZoomChanging();
    m_nZoom = zoom;
    // Comes before the rectangle, because new ranges can show or hide scroll bars and so change
    // the viewport size that centring uses.
    UpdateScrollSizes();
    UpdateImageRect();
    viewport()->update();
    return true;
}

void COriginalView::OnInitialUpdate() {
    UpdateScrollSizes();
    viewport()->update();
}

void COriginalView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
    UpdateImageRect();
}

void COriginalView::paintEvent(QPaintEvent*) {}
