/*
 * Draws a fixed palette as a grid, with an optional text entry below, and lets the mouse or the
 * keys choose from it. Both kinds of input work on one item number: a cell index, kOther, or -1
 * for nothing. Moving only changes the hovered item, while a left release, Enter or Space passes
 * the item to Activate, which closes the popup and then hands the choice to the button. Painting
 * and hit testing share the same margin and cell pitch, so these have to change together.
 */
#include "qel/controls/ColorPopup.h"

#include "qel/controls/ColorRef.h"
#include "qel/controls/XColorButton.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <array>

namespace {

constexpr int kMargin = 4;
constexpr int kCell = 18; // pitch of the grid; the swatch fills it but for one pixel each side
constexpr int kOtherHeight = 22;

// Row 0 takes the greys, so hue row r reads shades[r - 1]. Cell 8, for example, is row 1, column
// 0: hue 0 with saturation 255 and value 128, a dark red.
std::array<COLORREF, CColorPopup::kCells> MakePalette() {
    std::array<COLORREF, CColorPopup::kCells> cells{};
    static constexpr int greys[CColorPopup::kColumns] = {0, 51, 102, 128, 153, 192, 224, 255};
    static constexpr int hues[CColorPopup::kColumns] = {0, 30, 60, 120, 180, 240, 270, 300};
    // Saturation and value of the hue rows: dark, full, light, pale.
    static constexpr int shades[CColorPopup::kRows - 1][2] = {
        {255, 128}, {255, 255}, {128, 255}, {60, 255}};
    for (int c = 0; c < CColorPopup::kColumns; ++c)
        cells[c] = RGB(greys[c], greys[c], greys[c]);
    for (int r = 1; r < CColorPopup::kRows; ++r) {
        for (int c = 0; c < CColorPopup::kColumns; ++c) {
            const QColor hsv = QColor::fromHsv(hues[c], shades[r - 1][0], shades[r - 1][1]);
            cells[r * CColorPopup::kColumns + c] = RefFromColor(hsv);
        }
    }
    return cells;
}

} // namespace

COLORREF CColorPopup::CellColor(int index) {
    static const auto palette = MakePalette();
    // An index outside the grid gives 0, which is also the black of cell 0, so the result cannot
    // tell a bad index from black.
    return index >= 0 && index < kCells ? palette[index] : 0;
}

CColorPopup::CColorPopup(CXColorButton* button, const QString& otherText)
    : QWidget(button, Qt::Popup), m_pButton(button), m_strOther(otherText) {
    // Closing also deletes the popup, so it must be created with new, and no pointer to it may be
    // kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kCells; ++i) {
        if (CellColor(i) == button->GetColor()) {
            m_nCurrent = i;
            break;
        }
    }
    // A button colour that is not in the palette leaves m_nCurrent at -1; the hover then starts at
    // cell 0 so that the keys have a starting point.
    m_nHover = m_nCurrent >= 0 ? m_nCurrent : 0;
}

QSize CColorPopup::sizeHint() const {
    const int w = 2 * kMargin + kColumns * kCell;
    int h = 2 * kMargin + kRows * kCell;
    // The grid alone needs 2 * 4 + 5 * 18 = 98 pixels of height. The entry adds a gap of 4 and its
    // own 22, giving 124, which leaves a margin of 4 below OtherRect.
    if (!m_strOther.isEmpty())
        h += kMargin + kOtherHeight;
    return QSize(w, h);
}

QRect CColorPopup::CellRect(int index) const {
    const int r = index / kColumns;
    const int c = index % kColumns;
    return QRect(kMargin + c * kCell, kMargin + r * kCell, kCell, kCell);
}

QRect CColorPopup::OtherRect() const {
    if (m_strOther.isEmpty())
        return QRect();
    return QRect(kMargin, 2 * kMargin + kRows * kCell, kColumns * kCell, kOtherHeight);
}

int CColorPopup::ItemAt(QPoint pos) const {
    if (OtherRect().contains(pos))
        return kOther;
    const int x = pos.x() - kMargin;
    const int y = pos.y() - kMargin;
    // Tested before dividing, because integer division rounds toward zero: -3 / 18 is 0 and would
    // count the margin as the first column.
    if (x < 0 || y < 0)
        return -1;
    const int c = x / kCell;
    const int r = y / kCell;
    return c < kColumns && r < kRows ? r * kColumns + c : -1;
}

void CColorPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Dark));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height, hence the -1 here and below.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    for (int i = 0; i < kCells; ++i) {
        const QRect cell = CellRect(i);
        if (i == m_nHover || i == m_nCurrent) {
            p.setPen(pal.color(i == m_nHover ? QPalette::Highlight : QPalette::Dark));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        const QRect swatch = cell.adjusted(2, 2, -2, -2);
        p.fillRect(swatch, ColorFromRef(CellColor(i)));
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }

    if (!m_strOther.isEmpty()) {
        QStyleOptionButton other;
        other.initFrom(this);
        other.rect = OtherRect();
        other.text = m_strOther;
        // initFrom copies the state of the whole popup, which would make the entry look focused
        // whenever the popup is; only the hover may decide that.
        other.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (m_nHover == kOther)
            other.state |= QStyle::State_MouseOver | QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_PushButton, &other, &p, this);
    }
}

void CColorPopup::SetHover(int item) {
    if (item == m_nHover)
        return;
    m_nHover = item;
    update();
}

void CColorPopup::mouseMoveEvent(QMouseEvent* event) {
    SetHover(ItemAt(event->position().toPoint()));
}

void CColorPopup::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint()))
        close();
}

void CColorPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int item = ItemAt(event->position().toPoint());
    if (item >= 0)
        Activate(item);
}

void CColorPopup::keyPressEvent(QKeyEvent* event) {
    const int last = m_strOther.isEmpty() ? kCells - 1 : kOther;
    // With the mouse over no item the hover is -1, and the keys then count from cell 0.
    int item = m_nHover < 0 ? 0 : m_nHover;
    switch (event->key()) {
    case Qt::Key_Left:
        item = item == kOther ? item : std::max(0, item - 1);
        break;
    case Qt::Key_Right:
        item = item == kOther ? item : std::min(kCells - 1, item + 1);
        break;
    case Qt::Key_Up:
        // From the entry, Up goes to cell 32, the first of the last row. In the grid, 19 goes to
        // 11, while 3 stays put because max(3, -5) is its own column.
        item = item == kOther ? (kRows - 1) * kColumns : std::max(item % kColumns, item - kColumns);
        break;
    case Qt::Key_Down:
        // With the entry present, Down from cell 35 gives 43, past the 40 cells, and so moves to
        // the entry.
        item = item == kOther ? item : item + kColumns < kCells ? item + kColumns : last;
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
        Activate(item);
        return;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    SetHover(item);
}

void CColorPopup::Activate(int item) {
    // Copied before close(), which gives the popup up for deletion; after it only locals and the
    // argument are used.
    CXColorButton* button = m_pButton;
    close();
    if (item == kOther) {
        // The dialog runs once this popup has gone, outside its event handling.
        QMetaObject::invokeMethod(button, &CXColorButton::ChooseOther, Qt::QueuedConnection);
    } else if (item >= 0 && item < kCells) {
        button->Pick(CellColor(item));
    }
}
