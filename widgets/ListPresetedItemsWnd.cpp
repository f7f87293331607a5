/*
 * Lays out equal cells in a scrolling grid, paints those that need it and tracks the hovered and
 * selected ones. Layout follows each resize and sets the columns, margins and scroll range that
 * hit testing, cell rectangles and painting all rely on. Cell rectangles are in content
 * coordinates, and the scroll value, in pixels, converts them to viewport coordinates. State
 * changes invalidate the old cell and the new one, and painting derives the edges from the current
 * indexes. Derived classes supply the pictures and tooltips.
 */
#include "widgets/ListPresetedItemsWnd.h"

#include "qel/controls/WindowMessages.h"
#include "widgets/FrameDrawing.h"
#include "widgets/GalleryImages.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

// The cell sizes must be above zero, since layout and hit testing divide by them.
CListPresetedItemsWnd::CListPresetedItemsWnd(int count, int cellWidth, int cellHeight, int id,
                                             QWidget* parent)
    : QAbstractScrollArea(parent), m_nCount(count), m_nCellWidth(cellWidth),
      m_nCellHeight(cellHeight), m_nID(id) {
    setObjectName(QString::number(id));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    // Without tracking, moves would arrive only while a button is down and hovering would not
    // show.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
}

int CListPresetedItemsWnd::ScrollY() const {
    return verticalScrollBar()->value();
}

// For 18 cells of 44 x 33 in a 200 x 100 viewport: 4 columns, side margins of 12, 5 rows (the last
// holds 2 cells), a grid height of 165, no top margin and a scroll range of 0 to 65. At least one
// column is kept however narrow the viewport, so the divisions by m_nColumns hold.
void CListPresetedItemsWnd::RecalcLayout() {
    const int width = viewport()->width();
    const int height = viewport()->height();
    m_nColumns = std::max(1, width / m_nCellWidth);
    m_nLeftMargin = std::max(0, (width - m_nColumns * m_nCellWidth) / 2);
    m_nRightMargin = std::max(0, width - m_nColumns * m_nCellWidth - m_nLeftMargin);
    m_nRows = m_nCount / m_nColumns + (m_nCount % m_nColumns ? 1 : 0);
    const int gridHeight = m_nCellHeight * m_nRows;
    m_nTopMargin = std::max(0, (height - gridHeight) / 2);
    m_nBottomMargin = std::max(0, height - m_nTopMargin - gridHeight);
    // The range reaches the grid's last pixel row.
    verticalScrollBar()->setRange(0, std::max(0, gridHeight - height));
    verticalScrollBar()->setPageStep(std::max(1, height));
    viewport()->update();
}

int CListPresetedItemsWnd::HitTest(QPoint point) const {
    const int x = point.x();
    const int y = point.y() + ScrollY();
    // Division truncates toward zero, so with a left margin of 12, x = 5 gives -7 / 44 = 0, which
    // is column 0 and not a miss.
    const int column = (x - m_nLeftMargin) / m_nCellWidth;
    const int row = (y - m_nTopMargin) / m_nCellHeight;
    if (column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows)
        return -1;
    // With 18 cells in 4 columns the last row's empty places give 18 and 19, so callers compare
    // the result with m_nCount.
    return m_nColumns * row + column;
}

QRect CListPresetedItemsWnd::CellRect(int index) const {
    return {m_nCellWidth * (index % m_nColumns) + m_nLeftMargin,
            m_nCellHeight * (index / m_nColumns) + m_nTopMargin, m_nCellWidth, m_nCellHeight};
}

// Out-of-range indexes are ignored, so callers can pass -1 or an empty place without a test.
void CListPresetedItemsWnd::InvalidateCell(int index) {
    if (index < 0 || index >= m_nCount)
        return;
    viewport()->update(CellRect(index).translated(0, -ScrollY()));
}

void CListPresetedItemsWnd::EnsureVisible(int index) {
    if (index < 0 || index >= m_nCount)
        return;
    const QRect cell = CellRect(index);
    const QRect shown(0, ScrollY(), viewport()->width(), viewport()->height());
    if (!shown.contains(cell)) {
        // Puts the cell one pixel below the top edge, and the scroll bar clamps the value. In the
        // 200 x 100 example cell 17 starts at 132, so 131 becomes 65 and the last row still shows
        // whole.
        verticalScrollBar()->setValue(std::max(0, cell.top() - 1));
        viewport()->update();
    }
}

void CListPresetedItemsWnd::SetSelected(int index) {
    if (index == m_nSelected)
        return;
    // Both cells are invalidated, the old one before the index changes, or its sunken edge would
    // stay on screen. Selecting the current cell again returns early and does not scroll to it.
    InvalidateCell(m_nSelected);
    m_nSelected = index;
    InvalidateCell(m_nSelected);
    EnsureVisible(index);
}

void CListPresetedItemsWnd::DrawCell(QPainter&, const QRect&, int, QPoint) const {}

QString CListPresetedItemsWnd::CellTip(int) const {
    return {};
}

bool CListPresetedItemsWnd::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = HitTest(help->pos());
        const QString tip = index >= 0 && index < m_nCount ? CellTip(index) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(),
                               CellRect(index).translated(0, -ScrollY()));
        // The event counts as handled even without a tip, so the base class does not see it.
        return true;
    }
    case QEvent::Leave:
        // The mouse left the cells (for the frame, the scroll bar or another window).
        InvalidateCell(m_nHovered);
        m_nHovered = -1;
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CListPresetedItemsWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout();
}

void CListPresetedItemsWnd::scrollContentsBy(int, int) {
    viewport()->update();
}

void CListPresetedItemsWnd::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    if (clip.isEmpty())
        return;
    QPainter painter(viewport());
    const COLORREF face = FaceColorOf(this);
    painter.fillRect(clip, ColorFromColorRef(face));
    // From here the painter works in content coordinates, and CellRect can be used unshifted.
    painter.translate(0, -ScrollY());
    const QRect content = clip.translated(0, ScrollY());
    // Only cells touching the clip are drawn. With 33-pixel rows, no top margin and a scroll of
    // 40, a clip of rows 0 to 99 is content 40 to 139, so rows 1 to 4 are visited.
    const int firstColumn = std::max(0, (content.left() - m_nLeftMargin) / m_nCellWidth);
    const int lastColumn =
        std::min(m_nColumns - 1, (content.right() - m_nLeftMargin) / m_nCellWidth);
    const int firstRow = std::max(0, (content.top() - m_nTopMargin) / m_nCellHeight);
    const int lastRow = std::min(m_nRows - 1, (content.bottom() - m_nTopMargin) / m_nCellHeight);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const COLORREF lightRef = RGB(light.red(), light.green(), light.blue());
    const COLORREF darkRef = RGB(dark.red(), dark.green(), dark.blue());
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = row * m_nColumns + column;
            if (index >= m_nCount)
                continue;
            const QRect cell = CellRect(index);
            const bool selected = index == m_nSelected;
            // The picture goes first so that the edge lies on top of it. A selected cell keeps its
            // sunken edge while hovered, because selection is tested first.
            DrawCell(painter, cell, index, selected ? QPoint(1, 1) : QPoint(0, 0));
            if (selected)
                Draw3dRect(painter, cell, darkRef, lightRef);
            else if (index == m_nHovered)
                Draw3dRect(painter, cell, lightRef, darkRef);
        }
}

void CListPresetedItemsWnd::mouseMoveEvent(QMouseEvent* event) {
    const int index = HitTest(event->position().toPoint());
    if (index != m_nHovered) {
        InvalidateCell(m_nHovered);
        // This may be an index past the last cell; InvalidateCell ignores it and painting never
        // reaches it.
        m_nHovered = index;
        InvalidateCell(m_nHovered);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

// A click on an empty place or outside the grid clears the selection without a message, and a
// click on the selected cell does nothing. Unlike SetSelected, a click does not scroll.
void CListPresetedItemsWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        int index = HitTest(event->position().toPoint());
        if (index >= m_nCount)
            index = -1;
        if (index != m_nSelected) {
            InvalidateCell(m_nSelected);
            // Stored before the message goes out, so a receiver that asks GetSelected gets the new
            // cell.
            m_nSelected = index;
            InvalidateCell(m_nSelected);
            if (index != -1)
                SendToParentTarget(this, WM_PRESET_SHAPE_PICKED, WPARAM(m_nID), LPARAM(index));
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}
