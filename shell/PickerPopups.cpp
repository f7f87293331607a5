/*
 * Builds the picker popups and handles painting, hovering and picking in their grids. CPickerPopup
 * first makes sure the shared strip of cell images for its kind is rendered, then creates one
 * CLocalPopupMenuBar, or a CTabSymbolsListCtrl holding two for symbols. ItemsOf pairs every code
 * with its command: the grid finds the image and the current mark by code, and a left press passes
 * the command to the pick callback. Strips belong to no single popup, and the destructor frees
 * those of shapes and curves.
 */
#include "shell/PickerPopups.h"

#include "widgets/CommandTable.h"
#include "widgets/FrameDrawing.h"
#include "widgets/GalleryImages.h"
#include "widgets/GalleryStrips.h"
#include "widgets/WaitCursor.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The page matters for symbols alone; 0 gives the first page and any other value the second.
std::vector<CLocalPopupMenuBar::SItem> ItemsOf(EPickerKind kind, int page) {
    std::vector<CLocalPopupMenuBar::SItem> items;
    switch (kind) {
    case EPickerKind::Shapes:
        for (int k = 0; k < kPresetShapeCount; ++k)
            items.push_back({ShapeCommand(k), k});
        break;
    case EPickerKind::Curves:
        for (int code = kCurveLine; code <= kCurveCubic; ++code)
            items.push_back({CurveCommand(code), code});
        break;
    case EPickerKind::Symbols: {
        const int first = page == 0 ? kSymbolPage1First : kSymbolPage2First;
        for (int i = 0; i < kSymbolPageCount; ++i)
            items.push_back({SymbolCommand(first + i), first + i});
        break;
    }
    }
    return items;
}

} // namespace

// At least one column is enforced because GetRows and ItemRect divide by the count. The fixed size
// is taken last, once the columns and items it depends on are set.
CLocalPopupMenuBar::CLocalPopupMenuBar(EPickerKind kind, int columns, std::vector<SItem> items,
                                       Pick pick, QWidget* parent)
    : QWidget(parent), m_eKind(kind), m_nColumns(std::max(1, columns)), m_Items(std::move(items)),
      m_Pick(std::move(pick)) {
    // Without tracking, moves arrive only while a button is held, and hovering would not show.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

int CLocalPopupMenuBar::GetRows() const {
    const int n = int(m_Items.size());
    // Rounds up for a partly filled last row: 223 items in 16 columns give 13 full rows and 15
    // left over, so 14 rows.
    return n / m_nColumns + (n % m_nColumns ? 1 : 0);
}

QSize CLocalPopupMenuBar::sizeHint() const {
    return {kCellWidth * m_nColumns + 2 * kMargin, kCellHeight * GetRows() + 2 * kMargin};
}

// Items run left to right, then down. With 6 columns, index 7 is column 1 of row 1, so its cell
// starts at (4 + 29, 4 + 28) = (33, 32).
QRect CLocalPopupMenuBar::ItemRect(int index) const {
    return {kMargin + (index % m_nColumns) * kCellWidth,
            kMargin + (index / m_nColumns) * kCellHeight, kCellWidth, kCellHeight};
}

// Cells touch without overlapping, so at most one matches. The margins and the empty end of the
// last row give -1.
int CLocalPopupMenuBar::ItemAt(QPoint point) const {
    for (int i = 0; i < int(m_Items.size()); ++i)
        if (ItemRect(i).contains(point))
            return i;
    return -1;
}

void CLocalPopupMenuBar::SetCurrentCode(int code) {
    m_nCurrentCode = code;
    update();
}

// Turns a code into a strip and a cell counted from 0. Symbol codes below 2047 use the first
// page's strip, the others the second's, each less its page's first code.
const CShownStrip* CLocalPopupMenuBar::StripOf(int code, int& cell) const {
    switch (m_eKind) {
    case EPickerKind::Shapes:
        cell = code;
        return &PopupShapeStrip();
    case EPickerKind::Curves:
        cell = code - kCurveLine;
        return &PopupCurveStrip();
    case EPickerKind::Symbols:
        cell = code < 2047 ? code - kSymbolPage1First : code - kSymbolPage2First;
        return &PickerSymbolStrip(code < 2047 ? 0 : 1);
    }
    return nullptr;
}

bool CLocalPopupMenuBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAt(help->pos());
        QString tip;
        if (index >= 0) {
            const SItem& item = m_Items[size_t(index)];
            const CommandText* text = FindCommandText(item.command);
            if (text && *text->tooltip)
                tip = QString::fromUtf8(text->tooltip);
            else if (m_eKind == EPickerKind::Shapes)
                tip = QString::fromUtf8(PresetShapeName(item.code));
        }
        // An empty tip takes down one left from another item, and also covers index -1, which must
        // not reach ItemRect. The rectangle makes Qt hide the tip once the mouse leaves the item.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, ItemRect(index));
        return true;
    }
    return QWidget::event(event);
}

void CLocalPopupMenuBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const COLORREF face = FaceColorOf(this);
    painter.fillRect(event->rect(), ColorFromColorRef(face));
    for (int i = 0; i < int(m_Items.size()); ++i) {
        // The button is the cell less the 1-pixel gap at its right and bottom.
        const QRect button = ItemRect(i).adjusted(0, 0, -1, -1);
        if (!button.intersects(event->rect()))
            continue;
        const int code = m_Items[size_t(i)].code;
        // The current item is tested first, so it stays sunken under the mouse instead of being
        // raised.
        if (code == m_nCurrentCode) {
            FillCheckerboard(painter, button, face, LightTint(face));
            DrawSunkenFrame(painter, button, face);
        } else if (i == m_nHovered) {
            DrawRaisedFrame(painter, button, face);
        }
        int cell = 0;
        const CShownStrip* strip = StripOf(code, cell);
        // With no image to draw, the button keeps just its background and frame.
        if (!strip || !strip->HasImage())
            continue;
        // A 29 x 28 cell leaves a 28 x 27 button and a 24 x 23 inside. A 24 x 18 image would
        // therefore start 1 pixel right and 2 down from the inside's corner, 5 down for curves.
        const QRect inner = button.adjusted(2, 2, -2, -2);
        const int w = strip->strip.m_nCellWidth, h = strip->strip.m_nCellHeight;
        int x = inner.left() + (inner.width() - w) / 2 + 1;
        int y = inner.top() + (inner.height() - h) / 2;
        if (m_eKind == EPickerKind::Curves)
            y += 3;
        // The clip keeps a shifted or larger image off the frame, and restoring the painter
        // removes it before the next item's frame is drawn.
        painter.save();
        painter.setClipRect(inner);
        strip->DrawCell(painter, QPoint(x, y), cell);
        painter.restore();
    }
}

void CLocalPopupMenuBar::mouseMoveEvent(QMouseEvent* event) {
    const int index = ItemAt(event->position().toPoint());
    if (index != m_nHovered) {
        m_nHovered = index;
        update();
    }
}

void CLocalPopupMenuBar::leaveEvent(QEvent*) {
    // No move event follows once the mouse is outside, so the raised frame has to be cleared here.
    if (m_nHovered != -1) {
        m_nHovered = -1;
        update();
    }
}

void CLocalPopupMenuBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = ItemAt(event->position().toPoint());
    // Calling an empty std::function throws, hence the test of the callback.
    if (index >= 0 && m_Pick)
        m_Pick(m_Items[size_t(index)].command);
}

CTabSymbolsListCtrl::CTabSymbolsListCtrl(int currentCode, const CLocalPopupMenuBar::Pick& pick,
                                         QWidget* parent)
    : QTabWidget(parent) {
    const COLORREF face = FaceColorOf(this);
    for (int page = 0; page < 2; ++page) {
        CShownStrip& strip = PickerSymbolStrip(page);
        if (!strip.HasImage()) {
            // Rendered the first time a symbols popup opens, then kept.
            SWaitCursor wait;
            strip.strip.BuildSymbolStrip(page == 0 ? 1023 : 2047, 24, 18, 1, kSymbolPageCount,
                                         kSymbolPageCount, face);
            strip.Update();
        }
        m_pPages[page] = new CLocalPopupMenuBar(EPickerKind::Symbols, 16,
                                                ItemsOf(EPickerKind::Symbols, page), pick, this);
        // Both pages receive the same code; a page without that code marks nothing.
        m_pPages[page]->SetCurrentCode(currentCode);
        addTab(m_pPages[page], page == 0 ? QStringLiteral("Symbols1") : QStringLiteral("Symbols2"));
    }
}

CPickerPopup::CPickerPopup(EPickerKind kind, int currentCode, const CLocalPopupMenuBar::Pick& pick,
                           QWidget* parent)
    : QWidget(parent), m_eKind(kind) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Just one of m_pTabs and m_pBar is ever set, and GetMenuBar chooses by that.
    if (kind == EPickerKind::Symbols) {
        m_pTabs = new CTabSymbolsListCtrl(currentCode, pick, this);
        layout->addWidget(m_pTabs);
        return;
    }
    CShownStrip& strip = kind == EPickerKind::Shapes ? PopupShapeStrip() : PopupCurveStrip();
    // A strip that still has its image is used as it is. Building must come before the grid's
    // first paint, as the grid never renders a strip itself.
    if (!strip.HasImage()) {
        const COLORREF face = FaceColorOf(this);
        if (kind == EPickerKind::Shapes)
            strip.strip.BuildShapeStrip(24, 18, kPresetShapeCount, face);
        else
            strip.strip.BuildCurveStrip(24, 18, 3, face);
        strip.Update();
    }
    m_pBar = new CLocalPopupMenuBar(kind, kind == EPickerKind::Shapes ? 6 : 3, ItemsOf(kind, 0),
                                    pick, this);
    m_pBar->SetCurrentCode(currentCode);
    layout->addWidget(m_pBar);
}

CLocalPopupMenuBar* CPickerPopup::GetMenuBar(int page) const {
    return m_pTabs ? m_pTabs->GetPage(page) : m_pBar;
}

CPickerPopup::~CPickerPopup() {
    // The strip is shared without a count of its users, so this relies on one shapes or curves
    // popup of a kind at a time. The grid looks its strip up at every paint and keeps no pointer
    // to the freed one.
    if (m_eKind != EPickerKind::Symbols) {
        CShownStrip& strip = m_eKind == EPickerKind::Shapes ? PopupShapeStrip() : PopupCurveStrip();
        strip.strip.Free();
        strip.Update();
    }
}
