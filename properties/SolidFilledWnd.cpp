/*
 * Shows a grid of preset colours beside a colour button and reports the chosen colour to the bar
 * that holds the page. The palette is computed once, row by row, and the same cell index serves
 * painting, hit testing and the hover readout. Mouse moves change m_nHover through SetHover, which
 * repaints the grid and readout. A click in the grid, a pick from the button and the apply button
 * all end in SendColor; the page itself never touches the paint.
 */
#include "properties/SolidFilledWnd.h"

#include "properties/AttachedObjDialogBar.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/XColorButton.h"
#include "widgets/ResourceImages.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>

namespace {

// One grey for each row, from white down to black in steps of 23, with a single step of 25 from 48
// to 23 so that the ramp ends on 0.
constexpr int kGreys[CSolidFilledWnd::kRows] = {255, 232, 209, 186, 163, 140,
                                                117, 94,  71,  48,  23,  0};
constexpr int kReadoutWidth = 80; // left of the grid: label, swatch and component lines

} // namespace

CSolidFilledWnd::CSolidFilledWnd(QWidget* parent, int id) : CRegularBarWnd(parent, id) {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            m_Palette[row * kColumns + column] = PaletteColor(column, row);

    m_pColorButton = new CXColorButton(this, 1044);
    m_pColorButton->setGeometry(RectLTRB(18, 40, 128, 65));
    m_pColorButton->setFont(m_Font);
    m_pColorButton->EnableOtherButton(QStringLiteral("More..."));
    connect(m_pColorButton, &CXColorButton::colorPicked, this,
            [this] { SendColor(m_pColorButton->GetColor()); });

    m_pLabel = new QLabel(QStringLiteral("Fill Color:"), this);
    m_pLabel->setGeometry(RectLTRB(12, 22, 90, 38));
    m_pLabel->setFont(m_Font);

    // Applying sends the button's present colour again, so a paint of another kind can be made
    // solid without picking a new colour.
    m_pApply = MakeButton(QStringLiteral("Apply Color Fill"), RectLTRB(18, 80, 128, 105), 11104);
    connect(m_pApply, &QPushButton::clicked, this,
            [this] { SendColor(m_pColorButton->GetColor()); });

    // Without tracking, Qt sends move events only while a button is held, and the hover readout
    // would not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

COLORREF CSolidFilledWnd::PaletteColor(int column, int row) {
    // Cells outside the grid give 0, which is black.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return 0;
    if (column == 0)
        return RGB(kGreys[row], kGreys[row], kGreys[row]);
    // Web colour i: blue steps fastest, then green, then red; the first 108 fill rows 0..5,
    // the rest rows 6..11, each column a ramp of blue downwards.
    const int block = row / 6;
    const int i = block * 108 + (column - 1) * 6 + row % 6;
    // Column 3, row 7 gives block 1 and i = 108 + 12 + 1 = 121, so red is 3 * 51, green 2 * 51 and
    // blue 1 * 51: RGB(153, 102, 51).
    return RGB((i / 36) * 51, ((i / 6) % 6) * 51, (i % 6) * 51);
}

QStringList CSolidFilledWnd::GetHoverLines() const {
    if (m_nHover < 0)
        return {};
    const COLORREF c = m_Palette[m_nHover];
    // Two digits with a leading zero, in capitals: 0 gives 00 and 204 gives CC.
    const auto hex = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QChar('0')).toUpper(); };
    return {QStringLiteral("Red:#") + hex(GetRValue(c)),
            QStringLiteral("Green:#") + hex(GetGValue(c)),
            QStringLiteral("Blue:#") + hex(GetBValue(c))};
}

int CSolidFilledWnd::CellAt(QPoint point) const {
    const int x = point.x() - kGridOrigin.x();
    const int y = point.y() - kGridOrigin.y();
    // Negative offsets are refused before the division, which rounds towards zero and would put a
    // point just left of the grid in column 0.
    if (x < 0 || y < 0 || x >= kColumns * kCellSize || y >= kRows * kCellSize)
        return -1;
    return (y / kCellSize) * kColumns + x / kCellSize;
}

QRect CSolidFilledWnd::HoverArea() const {
    return QRect(kGridOrigin.x() - kReadoutWidth, kGridOrigin.y(),
                 kReadoutWidth + kColumns * kCellSize, kRows * kCellSize);
}

void CSolidFilledWnd::SetHover(int cell) {
    // Moves within one cell stop here and cause no repaint.
    if (cell == m_nHover)
        return;
    m_nHover = cell;
    if (cell >= 0)
        setCursor(ResourceCursor(kPickColorCursorId));
    else
        unsetCursor();
    update(HoverArea());
}

void CSolidFilledWnd::SendColor(COLORREF color) {
    SendToAncestor<CAttachedObjDialogBar>(this, WM_SOLID_COLOR_CHANGED, 0,
                                          static_cast<LPARAM>(color));
}

void CSolidFilledWnd::mouseMoveEvent(QMouseEvent* event) {
    SetHover(CellAt(event->position().toPoint()));
}

void CSolidFilledWnd::leaveEvent(QEvent*) {
    // No move event comes once the pointer has left, so the last cell would otherwise stay marked.
    SetHover(-1);
}

void CSolidFilledWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The hover is brought up to date first, as a press can arrive without a move before it.
    SetHover(CellAt(event->position().toPoint()));
    if (m_nHover < 0)
        return;
    m_pColorButton->SetColor(m_Palette[m_nHover]);
    SendColor(m_pColorButton->GetColor());
}

void CSolidFilledWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const int ox = kGridOrigin.x(), oy = kGridOrigin.y();

    painter.setPen(Qt::black);
    // One line more than there are columns closes the grid on the right. Each line lies one pixel
    // before its cell, so the first is at ox - 1.
    for (int k = 0; k <= kColumns; ++k) {
        const int x = ox - 1 + k * kCellSize;
        painter.drawLine(x, oy, x, oy + kRows * kCellSize - 1);
    }
    for (int k = 0; k <= kRows; ++k) {
        const int y = oy - 1 + k * kCellSize;
        painter.drawLine(ox, y, ox + kColumns * kCellSize - 1, y);
    }
    // Each cell is filled one pixel short of its pitch, which leaves the grid lines visible.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            painter.fillRect(ox + column * kCellSize, oy + row * kCellSize, kCellSize - 1,
                             kCellSize - 1, ColorFromRef(m_Palette[row * kColumns + column]));

    const int left = ox - kReadoutWidth;
    // The readout keeps clear of the grid: a face wider than the room is drawn smaller.
    QFont font = m_Font;
    const QString label = QStringLiteral("Preset Colors:");
    // Shrinking stops at 6 points, even if the label is still too wide.
    while (QFontMetrics(font).horizontalAdvance(label) > kReadoutWidth - 4 && font.pointSize() > 6)
        font.setPointSize(font.pointSize() - 1);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const int line = painter.fontMetrics().height();
    // drawText places the baseline, so adding the ascent lines up the top of the text with the
    // grid.
    painter.drawText(QPoint(left, oy + painter.fontMetrics().ascent()), label);
    if (m_nHover < 0)
        return;

    const int column = m_nHover % kColumns, row = m_nHover / kColumns;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame starts one pixel above and left of the cell, so it lies on the grid lines around
    // it and leaves the colour uncovered.
    focus.rect =
        QRect(ox + column * kCellSize - 1, oy + row * kCellSize - 1, kCellSize + 1, kCellSize + 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);

    const QRect swatch(left, oy + line + 4, 40, 20);
    painter.fillRect(swatch, ColorFromRef(m_Palette[m_nHover]));
    painter.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel larger than its size, so the outline is cut by
    // one to stay within the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    int y = swatch.bottom() + 4 + painter.fontMetrics().ascent();
    for (const QString& text : GetHoverLines()) {
        painter.drawText(QPoint(left, y), text);
        y += line;
    }
}
