/*
 * Shows the document's frames as a column of fixed-height rows and turns clicks into a selection
 * with an anchor. Row positions are computed from the row number and the scroll bars, so painting,
 * hit testing and scrolling share one geometry and no row has a widget of its own. Document hints
 * arrive in OnUpdate, while a click sends a hint out to the other views. The editing commands
 * mostly pass the document and this view, which carries the selection, to the shared frame
 * operations.
 */
#include "animation/ui/FramesListView.h"

#include "animation/frames/FramesListOperations.h"
#include "animation/import/DocFrameOperations.h"
#include "animation/ui/FrameImageFiles.h"
#include "animation/ui/FrameThumbnail.h"
#include "animation/ui/FramesListIcons.h"
#include "animation/ui/ReverseOrderDlg.h"
#include "model/commands/MoveFrameCmd.h"
#include "model/document/VantoraDoc.h"
#include "platform/Hooks.h"
#include "widgets/FrameDrawing.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kLineStep = 20;

} // namespace

CFramesListView::CFramesListView(QWidget* parent)
    : QAbstractScrollArea(parent), m_Clock(ClockPixmap()) {
    setObjectName(QStringLiteral("CFramesListView"));
    setFrameShape(QFrame::NoFrame);
    // Every pixel is painted: nothing to erase first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The row layout is in fixed pixels, so the text size is too; a point size would change with
    // the screen resolution and could outgrow its line.
    QFont face = font();
    face.setPixelSize(12);
    face.setWeight(QFont::Normal);
    setFont(face);
    UpdateScrollSizes();
    // Every route that changes the selection repaints the rows it concerns.
    m_Selection.SetListener([this] {
        viewport()->update();
        // Toolbar and menu states depend on the selection, and some clicks cause no document
        // update that would refresh them.
        emit selectionChanged();
    });
}

CFramesListView::~CFramesListView() {
    SafeRelease(m_pShownFrame);
}

// Must run after every change of the frame count or viewport size. The range ends at the excess of
// the content over the viewport, or at 0 when it fits: were rows 100 high, five of them in a
// 320-high viewport would give 180.
void CFramesListView::UpdateScrollSizes() {
    const CVantoraDoc* doc = GetCurrentDoc();
    const int count = doc ? doc->GetFrameCount() : 0;
    const QSize client = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, count * kRowHeight - client.height()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setRange(0, std::max(0, kCellWidth - client.width()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    horizontalScrollBar()->setSingleStep(kLineStep);
}

QString CFramesListView::RowTitle(int row) {
    return QStringLiteral("Frame #%1").arg(row + 1);
}

QString CFramesListView::DelayText(int delay) {
    // The delay counts hundredths of a second, so 10 reads "0.10 sec".
    return QString::asprintf("%.2f sec", delay * 0.01);
}

QRect CFramesListView::CellRect(int row) const {
    // A wide viewport centres the cell and a narrow one scrolls it; the margin and the horizontal
    // scroll value are not both above 0, because the scroll range is 0 once the cell fits.
    const int left = std::max(0, (viewport()->width() - kCellWidth) / 2);
    return QRect(left - horizontalScrollBar()->value(),
                 row * kRowHeight - verticalScrollBar()->value(), kCellWidth, kRowHeight);
}

QRect CFramesListView::PictureRect(int row) const {
    // The thumbnail box is the cell less 3 at the sides and 23 above and below; two sunken
    // borders lie inside it.
    return CellRect(row).adjusted(3 + 2, 23 + 2, -3 - 2, -23 - 2);
}

int CFramesListView::RowAt(const QPoint& point) const {
    // Needed before the division: a small negative y would truncate to row 0. Only the height
    // decides the row, so a click beside the cell still counts as one on it.
    if (!viewport()->rect().contains(point))
        return -1;
    const CVantoraDoc* doc = GetCurrentDoc();
    const int y = point.y() + verticalScrollBar()->value();
    const int row = y / kRowHeight;
    return doc && row < doc->GetFrameCount() ? row : -1;
}

void CFramesListView::OnUpdate(IDocView*, int hint, CAnimFrame* frame) {
    const CVantoraDoc* doc = GetCurrentDoc();
    switch (hint) {
    case kHintFrames:
        // A new or opened banner leaves no frame of the old one selected.
        if (doc)
            DropFramesNotInDocument(*doc, *this);
        // The range has to cover the new rows before the list scrolls to one, since a scroll bar
        // clamps its value to the range it has.
        UpdateScrollSizes();
        // Forced even for the same frame, whose row may have changed with the order.
        FollowShownFrame(frame, true);
        viewport()->update();
        break;
    case kHintObjects:
        if (doc)
            RepaintRow(doc->FindFrame(frame));
        if (frame)
            FollowShownFrame(frame, false);
        break;
    case kHintProperty:
        viewport()->update();
        break;
    default:
        break;
    }
}

// The anchor is stored as a frame, not a row, so it follows that frame through moves; -1 means
// there is none.
int CFramesListView::GetAnchor() const {
    const CVantoraDoc* doc = GetCurrentDoc();
    CAnimFrame* anchor = m_Selection.GetAnchor();
    return doc && anchor ? doc->FindFrame(anchor) : -1;
}

void CFramesListView::Invalidate() {
    viewport()->update();
}

void CFramesListView::RepaintRow(int row) {
    if (row >= 0)
        viewport()->update(CellRect(row));
}

void CFramesListView::ScrollToRow(int row) {
    if (row < 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int top = row * kRowHeight;
    int value = bar->value();
    // Scrolls as little as possible: first far enough to show the row's bottom, then back if its
    // top would be hidden. With rows of 100, a viewport of 250 and a value of 0, row 4 gives 250.
    // The top limit comes last, so it wins when the viewport is shorter than a row.
    value = std::max(value, top + kRowHeight - viewport()->height());
    value = std::min(value, top);
    bar->setValue(value);
}

void CFramesListView::FollowShownFrame(CAnimFrame* frame, bool always) {
    // Repeated hints about the same frame must not pull the list back after the user has scrolled
    // elsewhere.
    if (!always && frame == m_pShownFrame)
        return;
    // The old reference is replaced even when the new frame is null; the destructor releases
    // whichever is left.
    ReplaceRef(m_pShownFrame, frame);
    if (const CVantoraDoc* doc = GetCurrentDoc(); doc && frame)
        ScrollToRow(doc->FindFrame(frame));
}

void CFramesListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
    viewport()->update();
}

void CFramesListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect clip = event->rect();
    // The opaque paint attribute means Qt erases nothing, so this fill is what covers the area
    // beside and below the rows.
    painter.fillRect(clip, palette().color(QPalette::Dark));
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    painter.setFont(font());
    const int scroll = verticalScrollBar()->value();
    // Only rows touching the clip are drawn, which matters because each one renders its thumbnail
    // anew. Were rows 100 high, a scroll of 150 and a clip from 0 to 199 would give rows 1 to 3.
    // With no frames the last row is -1 and the loop is skipped.
    const int first = std::max(0, (clip.top() + scroll) / kRowHeight);
    const int last = std::min(doc->GetFrameCount() - 1, (clip.bottom() + scroll) / kRowHeight);
    for (int row = first; row <= last; ++row)
        DrawRow(painter, row, doc->GetFrame(row), *doc);
}

void CFramesListView::DrawRow(QPainter& painter, int row, CAnimFrame* frame,
                              const CVantoraDoc& doc) {
    const QPalette& colors = palette();
    const QRect cell = CellRect(row);
    // These margins are repeated in PictureRect, which adds 2 for the borders; a change to one
    // needs the same change in the other.
    const QRect box = cell.adjusted(3, 23, -3, -23);
    const bool selected = m_Selection.Contains(frame);
    // The highlight fills the whole cell first and the box is then painted over it, so a selected
    // row shows the highlight around the picture and not behind it.
    painter.fillRect(cell, colors.color(selected ? QPalette::Highlight : QPalette::Button));
    if (selected)
        painter.fillRect(box, colors.color(QPalette::Button));
    const QColor shadow = colors.color(QPalette::Dark);
    const QColor light = colors.color(QPalette::Light);
    Draw3dRect(painter, box, shadow, light);
    Draw3dRect(painter, box.adjusted(1, 1, -1, -1), shadow, light);

    const QRect area = PictureRect(row);
    const SThumbnailFit fit =
        FitThumbnail(doc.m_nWidth, doc.m_nHeight, area.width(), area.height());
    const QImage thumbnail = RenderFrameThumbnail(*frame, doc.GetBackgroundItem(), fit);
    // The thumbnail keeps the banner's proportions, so it can be smaller than the area and is
    // centred in it. If it could not be made, the empty box and the texts still appear.
    if (!thumbnail.isNull())
        painter.drawImage(area.left() + (area.width() - fit.width) / 2,
                          area.top() + (area.height() - fit.height) / 2, thumbnail);

    painter.setPen(colors.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    const QFontMetrics metrics(font());
    const QString number = RowTitle(row);
    painter.drawText(QRect(cell.left() + 3, cell.top() + 8, cell.width() - 3, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, number);

    // The clock and the delay, centred together in the line below the picture.
    const QRect line(cell.left(), cell.top() + 75, cell.width(), kRowHeight - 75);
    const QString delay = DelayText(frame->m_wDelay);
    const int gap = 2;
    const int textWidth = metrics.horizontalAdvance(delay);
    const int total = m_Clock.width() + gap + textWidth;
    // The clock, gap and text are measured as one block; a text too wide for the cell starts at
    // the left edge instead of before it.
    const int left = cell.left() + std::max(0, (cell.width() - total) / 2);
    const int clockTop = line.top() + std::max(0, (line.height() - m_Clock.height()) / 2);
    painter.drawPixmap(left, clockTop, m_Clock);
    painter.drawText(QRect(left + m_Clock.width() + gap, line.top(), textWidth + 1, line.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, delay);
}

void CFramesListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    const int row = RowAt(event->position().toPoint());
    // Below the last row there is no frame: the selection stays as it is, but the anchor is
    // cleared, so the next Shift+click starts from its own row.
    CAnimFrame* frame = row >= 0 ? doc->GetFrame(row) : nullptr;
    if (frame) {
        if (event->modifiers() & Qt::ControlModifier) {
            // Remove doubles as the test: when it finds nothing to take out, the frame was
            // unselected and is added, which makes Ctrl+click a toggle.
            if (!m_Selection.Remove(frame))
                m_Selection.AddTail(frame);
        } else if (event->modifiers() & Qt::ShiftModifier) {
            // Runs before the anchor is moved to the clicked frame, because the range is measured
            // from the previous anchor.
            SelectRange(row);
        } else {
            ClearSelection();
            SelectFrame(frame);
        }
    }
    // A click puts the anchor where it is, also on a frame it takes out or below the last row.
    m_Selection.SetAnchor(frame);
    // The tail need not be the clicked frame: after Ctrl+click takes a frame out, a frame still
    // selected is announced instead. An emptied selection announces nothing.
    if (CAnimFrame* last = m_Selection.GetTail()) {
        // Shown where the user clicked it: no scrolling after it.
        ReplaceRef(m_pShownFrame, last);
        doc->UpdateAllViews(this, kHintObjects, last);
    }
}

void CFramesListView::SelectRange(int row) {
    const CVantoraDoc* doc = GetCurrentDoc();
    const int count = doc->GetFrameCount();
    // The caller guarantees a document and a valid row. Without an anchor the range begins as the
    // clicked row alone.
    const int anchor = GetAnchor();
    int low = row, high = row;
    if (anchor >= 0) {
        low = std::min(anchor, row);
        high = std::max(anchor, row);
    }
    // The range takes in the selected frames that adjoin it.
    while (low > 0 && m_Selection.Contains(doc->GetFrame(low - 1)))
        --low;
    // With the anchor at 3, a click on 5 and frames 2, 6 and 7 already selected, the range grows
    // to 2 through 7.
    while (high < count - 1 && m_Selection.Contains(doc->GetFrame(high + 1)))
        ++high;
    // Cleared only now, because the growth above reads the old selection.
    ClearSelection();
    for (int i = low; i <= high; ++i)
        SelectFrame(doc->GetFrame(i));
}

void CFramesListView::AddFrame() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        AddBlankFrame(*doc, *this);
}

void CFramesListView::AddFramesFromFiles() {
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    // The document is checked before the dialog opens, so nobody picks files that could go
    // nowhere; cancelling gives an empty list and changes nothing.
    const std::vector<std::string> paths = ChooseFrameImageFiles(window());
    // The :: selects the free function; the plain name would find this method, which takes no
    // arguments.
    if (!paths.empty())
        ::AddFramesFromFiles(*doc, paths);
}

void CFramesListView::DuplicateFrames() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        DuplicateSelectedFrames(*doc, *this);
}

void CFramesListView::DeleteFrames() {
    CVantoraDoc* doc = GetCurrentDoc();
    // The empty selection is tested before the question, so the user is not asked to confirm
    // deleting nothing.
    if (!doc || m_Selection.IsEmpty())
        return;
    if (AfxMessageBox("Are you sure you want to delete all selected frames?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteSelectedFrames(*doc, *this);
}

void CFramesListView::ReverseOrder() {
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    // With fewer than two frames selected there is nothing to choose between, so the whole list is
    // reversed without asking. Otherwise the dialog decides, and its choice 0 limits the reversal
    // to the selected frames.
    BOOL selectedOnly = FALSE;
    if (m_Selection.GetCount() >= 2) {
        CReverseOrderDlg dialog(window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        selectedOnly = dialog.GetChoice() == 0;
    }
    ReverseFrameOrder(*doc, *this, selectedOnly);
}

// The four move methods differ only in the kind they pass. The toolbar's enabling tests use the
// same kinds, so a method and its test must be changed together.
void CFramesListView::MoveToFirst() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        MoveSelectedFramesTo(*doc, *this, kMoveToFirstFrame);
}

void CFramesListView::MoveToLast() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        MoveSelectedFramesTo(*doc, *this, kMoveToLastFrame);
}

void CFramesListView::MoveToPrevious() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        MoveSelectedFramesTo(*doc, *this, kMoveToPreviousFrame);
}

void CFramesListView::MoveToNext() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        MoveSelectedFramesTo(*doc, *this, kMoveToNextFrame);
}
