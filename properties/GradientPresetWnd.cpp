/*
 * Shows the built-in gradients as a scrolling grid and tells the parent which one was clicked. The
 * vertical scroll bar counts in pixels, and its value links viewport points to grid points:
 * PresetAt adds it and paintEvent shifts the painter by it. UpdateScrollRange must therefore run
 * again whenever the viewport's height changes. Swatches are rendered on first paint and kept in
 * m_Swatches.
 */
#include "properties/GradientPresetWnd.h"

#include "model/app/VantoraApp.h"
#include "properties/GradientPreview.h"
#include "qel/controls/WindowMessages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kSwatchSize = 40;

// Rounds up so that a partly filled last row counts: 48 presets in 4 columns give 51 / 4 = 12
// rows, and 49 would give 13.
int Rows() {
    return (kGradientPresetCount + CGradientPresetWnd::kColumns - 1) / CGradientPresetWnd::kColumns;
}

} // namespace

CGradientPresetWnd::CGradientPresetWnd(QWidget* parent, int id)
    : QAbstractScrollArea(parent), m_nID(id), m_Swatches(kGradientPresetCount) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::PointingHandCursor);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollRange();
}

int CGradientPresetWnd::ContentHeight() {
    return Rows() * kCellSize;
}

void CGradientPresetWnd::UpdateScrollRange() {
    const int height = viewport()->height();
    // The largest offset puts the grid's bottom edge on the viewport's: 12 rows of 45 are 540
    // pixels, so a 100-pixel viewport scrolls from 0 to 440. A viewport taller than the grid gets
    // the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, ContentHeight() - height));
    verticalScrollBar()->setPageStep(std::max(1, height));
}

void CGradientPresetWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CGradientPresetWnd::scrollContentsBy(int, int) {
    viewport()->update();
}

int CGradientPresetWnd::PresetAt(QPoint point) const {
    const int x = point.x() + horizontalScrollBar()->value();
    const int y = point.y() + verticalScrollBar()->value();
    // Needed before the divisions, which truncate towards zero: -10 / 45 is 0 and would hit the
    // first column or row.
    if (x < 0 || y < 0)
        return -1;
    const int column = x / kCellSize;
    if (column >= kColumns) // beside the grid, not the next row's first preset
        return -1;
    // With a scroll of 90, the point (100, 50) lies in column 2 and row 140 / 45 = 3, which is
    // preset 14.
    const int index = kColumns * (y / kCellSize) + column;
    return index < kGradientPresetCount ? index : -1;
}

void CGradientPresetWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = PresetAt(event->position().toPoint());
    if (index >= 0)
        SendToParentTarget(this, WM_GRADIENT_PRESET_PICKED, 0, index);
}

const QImage& CGradientPresetWnd::Swatch(int index) {
    QImage& swatch = m_Swatches[index];
    // A null image marks a swatch not made yet. Once made it is kept, so a later change to the
    // preset table would not show here.
    if (swatch.isNull())
        swatch =
            GradientSwatch(AfxGetApp()->m_GradientPresets[index], QSize(kSwatchSize, kSwatchSize));
    return swatch;
}

void CGradientPresetWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const int scroll = verticalScrollBar()->value();
    // The exposed area in grid coordinates, from which just the rows it touches are drawn and
    // their swatches made.
    const QRect visible = event->rect().translated(0, scroll);
    const int firstRow = std::max(0, visible.top() / kCellSize);
    const int lastRow = std::min(Rows() - 1, visible.bottom() / kCellSize);
    // Comes after the background fill, which uses viewport coordinates; the cells below are placed
    // in grid coordinates.
    painter.translate(0, -scroll);
    painter.setPen(palette().color(QPalette::Dark));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            if (index >= kGradientPresetCount)
                break;
            const int x = column * kCellSize, y = row * kCellSize;
            // 45 - 5 is 40, the swatch size, so the picture is drawn unscaled, leaving room for
            // the lines on the cell's right and bottom edges.
            painter.drawImage(QRect(x + 2, y + 2, kCellSize - 5, kCellSize - 5), Swatch(index));
            painter.drawLine(x, y + kCellSize - 1, x + kCellSize - 1, y + kCellSize - 1);
            painter.drawLine(x + kCellSize - 1, y + kCellSize - 1, x + kCellSize - 1, y);
        }
}
