/*
 * Shows a pack of thumbnails as a scrolling grid and reports clicks to an owner further up the
 * widget tree. BuildSheet renders the pack into one picture, and RecalcLayout then derives
 * columns, rows and scroll range from the viewport. HitTest and paintEvent share that layout, so a
 * click finds the cell that was drawn there. The tab sheet holds two grids and moves the one
 * rendered picture between them by freeing one before building the other.
 */
#include "properties/PresetPatternWnd.h"

#include "properties/PatternFillWnd.h"
#include "properties/TextureDlgBar.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/WindowMessages.h"
#include "widgets/WaitCursor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>
#include <cstring>

namespace {

// The 24-bit sheet as an image in the painter's own format; null without one.
QImage SheetImage(const BITMAPINFOHEADER* sheet) {
    if (!sheet || sheet->biBitCount != 24)
        return {};
    // A DIB height can be negative to mark its row order, so only its size counts here.
    const int width = sheet->biWidth, height = std::abs(sheet->biHeight);
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        return image;
    // Copied row by row, because the two images may pad their rows differently; only the width * 3
    // pixel bytes are taken.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), GetDibRow(sheet, y), size_t(width) * 3);
    return image.convertToFormat(QImage::Format_RGB32);
}

bool IsPatternOwner(const QWidget* w) {
    return dynamic_cast<const CPatternFillWnd*>(w) || dynamic_cast<const CTextureDlgBar*>(w);
}

} // namespace

CPresetPatternWnd::CPresetPatternWnd(QWidget* parent, int id)
    : QAbstractScrollArea(parent), m_nID(id) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setMouseTracking(true);
}

void CPresetPatternWnd::BuildSheet() {
    {
        SWaitCursor wait;
        m_Sheet.Build(RefFromColor(palette().color(QPalette::Window)));
        // Must follow Build, which replaces the DIB this picture is copied from.
        m_SheetImage = SheetImage(m_Sheet.GetImage());
    }
    RecalcLayout();
    viewport()->update();
}

void CPresetPatternWnd::FreeSheet() {
    m_Sheet.FreeImage();
    m_SheetImage = QImage();
    viewport()->update();
}

void CPresetPatternWnd::RecalcLayout() {
    // Before the first successful build the cells have no size. After FreeSheet the size is still
    // there, so the layout survives.
    if (m_Sheet.GetCellWidth() <= 0) {
        m_nColumns = m_nRows = 0;
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    m_nColumns = std::max(1, viewport()->width() / PitchX());
    // Rounds up so that a partly filled last row counts: 10 pictures in 4 columns give (10 + 3) /
    // 4 = 3 rows.
    m_nRows = (m_Sheet.GetCount() + m_nColumns - 1) / m_nColumns;
    const int height = viewport()->height();
    const int maximum = PitchY() * m_nRows - height - 1;
    verticalScrollBar()->setRange(0, maximum < 1 ? 0 : maximum);
    verticalScrollBar()->setPageStep(std::max(1, height));
}

int CPresetPatternWnd::HitTest(QPoint point) const {
    if (m_nColumns <= 0)
        return -1;
    const int x = point.x() + horizontalScrollBar()->value();
    const int y = point.y() + verticalScrollBar()->value();
    if (x < 0 || y < 0)
        return -1;
    // A pitch is the cell plus 5 pixels, so the gap beside a picture belongs to its cell. With
    // 64-pixel cells the pitch is 69, and x = 70 falls in column 1.
    const int column = x / PitchX(), row = y / PitchY();
    const int index = row * m_nColumns + column;
    // The column needs its own test: with 4 columns, a point in column 4 of row 0 would otherwise
    // give index 4, the first cell of row 1.
    return column < m_nColumns && index < m_Sheet.GetCount() ? index : -1;
}

void CPresetPatternWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout();
}

void CPresetPatternWnd::scrollContentsBy(int, int) {
    // Nothing is shifted on screen; paintEvent reads the scroll position and draws the exposed
    // cells anew.
    viewport()->update();
}

void CPresetPatternWnd::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(HitTest(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                                    : Qt::ArrowCursor);
}

void CPresetPatternWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = HitTest(event->position().toPoint());
    if (index < 0)
        return;
    if (QWidget* owner = FindAncestorWidget(this, IsPatternOwner))
        SendToWidget(owner, WM_PRESET_PATTERN_PICKED, static_cast<WPARAM>(m_nID),
                     m_Sheet.GetResourceId(index));
}

void CPresetPatternWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (m_SheetImage.isNull() || m_nColumns <= 0)
        return;
    const int scroll = verticalScrollBar()->value();
    // The exposed area in grid coordinates, from which the loops below take just the rows and
    // columns it touches.
    const QRect clip = event->rect().translated(0, scroll);
    painter.translate(0, -scroll);
    painter.setPen(palette().color(QPalette::Dark));
    const int px = PitchX(), py = PitchY();
    const int w = m_Sheet.GetCellWidth(), h = m_Sheet.GetCellHeight();
    for (int row = std::max(0, clip.top() / py); row <= clip.bottom() / py; ++row)
        for (int column = std::max(0, clip.left() / px); column <= clip.right() / px; ++column) {
            const int index = row * m_nColumns + column;
            if (column >= m_nColumns || index >= m_Sheet.GetCount())
                continue;
            const int cx = column * px, cy = row * py;
            // The sheet picture has its own column count, independent of the grid's. Cell 5 of a
            // 4-column sheet lies in sheet row 1, even where the grid shows six columns and has it
            // in row 0.
            const POINT origin = m_Sheet.GetCellOrigin(index);
            painter.drawImage(QPoint(cx + 2, cy + 2), m_SheetImage,
                              QRect(origin.x, origin.y, w, h));
            painter.drawLine(cx, cy + py - 1, cx + px - 1, cy + py - 1);
            painter.drawLine(cx + px - 1, cy + py - 1, cx + px - 1, cy);
        }
}

CPresetTabSheet::CPresetTabSheet(QWidget* parent, const char* firstPack, const char* secondPack)
    : QTabWidget(parent) {
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    auto* first = new CPresetPatternWnd(this, 1080);
    auto* second = new CPresetPatternWnd(this, 1081);
    first->GetSheet().SetPackName(firstPack);
    second->GetSheet().SetPackName(secondPack);
    first->BuildSheet();
    addTab(first, QStringLiteral("Sheet1"));
    addTab(second, QStringLiteral("Sheet2"));
    // Connected after the tabs are added, since adding the first one already changes the current
    // index.
    connect(this, &QTabWidget::currentChanged, this, &CPresetTabSheet::OnChangeActiveTab);
}

void CPresetTabSheet::OnChangeActiveTab(int index) {
    // The index is -1 when no tab is current; the rendered sheet then stays where it is.
    if (index == m_nActiveSheet || index < 0)
        return;
    if (CPresetPatternWnd* old = GetGrid(m_nActiveSheet))
        old->FreeSheet();
    m_nActiveSheet = index;
    if (CPresetPatternWnd* grid = GetGrid(index))
        grid->BuildSheet();
}

CPresetPatternWnd* CPresetTabSheet::GetGrid(int index) const {
    return qobject_cast<CPresetPatternWnd*>(widget(index));
}

CTabPatternSheet::CTabPatternSheet(QWidget* parent)
    : CPresetTabSheet(parent, "BIN_PATTERN1", "BIN_PATTERN2") {}

CTabTextureSheet::CTabTextureSheet(QWidget* parent)
    : CPresetTabSheet(parent, "BIN_TEXTURES1", "BIN_TEXTURES2") {}
