/*
 * Draws a track with a thumb and turns mouse and key input into values of the edit that owns the
 * window. The value itself stays in the edit: painting reads it from there, and each change goes
 * through SetUserValue. A press begins a gesture on the edit, moves only show values, and EndDrag
 * ends the gesture, which makes the one report. Keys work outside a gesture, so each change they
 * make is reported at once. Hiding the window also ends a drag, so a gesture is not left open.
 */
#include "qel/controls/SliderPopup.h"

#include "qel/controls/QelSliderEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 8; // keeps the thumb inside the window at both ends
constexpr int kThumbWidth = 9;
constexpr int kThumbHeight = 16;
} // namespace

CSliderPopup::CSliderPopup(CQelSliderEdit* edit) : QWidget(edit, Qt::Popup), m_pEdit(edit) {
    // The window deletes itself after closing, and the edit's QPointer then becomes null, which
    // lets the slider be opened again.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
}

QSize CSliderPopup::sizeHint() const {
    return QSize(std::max(m_pEdit->width(), 150), 26);
}

QRect CSliderPopup::TrackRect() const {
    return QRect(kMargin, height() / 2 - 2, std::max(1, width() - 2 * kMargin), 4);
}

// Maps the first track pixel to the minimum and the last to the maximum, hence the width minus 1.
// In a window 150 wide the track starts at 8 and spans 133 steps, so with a range of 0 to 100, x
// 75 gives 67 / 133 * 100, rounded to 50. The 64-bit ends keep hi - lo from overflowing on a very
// wide range.
int CSliderPopup::ValueAt(int x) const {
    const QRect track = TrackRect();
    const int64_t lo = m_pEdit->GetMinimum();
    const int64_t hi = m_pEdit->GetMaximum();
    const int span = std::max(1, track.width() - 1);
    const double t = std::clamp(double(x - track.left()) / span, 0.0, 1.0);
    return static_cast<int>(lo + std::llround(t * double(hi - lo)));
}

int CSliderPopup::PositionOf(int value) const {
    const QRect track = TrackRect();
    const int64_t lo = m_pEdit->GetMinimum();
    const int64_t hi = m_pEdit->GetMaximum();
    // A range of one value would divide by zero below.
    if (hi == lo)
        return track.left();
    const int span = std::max(1, track.width() - 1);
    return track.left() +
           static_cast<int>(std::llround(double(value - lo) * span / double(hi - lo)));
}

void CSliderPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Dark));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so it is
    // shrunk to keep the border inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect track = TrackRect();
    p.setPen(pal.color(QPalette::Mid));
    p.setBrush(pal.color(QPalette::Base));
    p.drawRect(track.adjusted(0, 0, -1, -1));

    // A value outside the range, shown as it is in the edit, puts the thumb at the nearer end.
    const int x =
        PositionOf(std::clamp(m_pEdit->GetPos(), m_pEdit->GetMinimum(), m_pEdit->GetMaximum()));
    const QRect thumb(x - kThumbWidth / 2, height() / 2 - kThumbHeight / 2, kThumbWidth,
                      kThumbHeight);
    p.setPen(pal.color(QPalette::Dark));
    p.setBrush(pal.color(m_bDragging ? QPalette::Highlight : QPalette::Button));
    p.drawRect(thumb.adjusted(0, 0, -1, -1));
}

void CSliderPopup::Drag(int x) {
    m_pEdit->SetUserValue(ValueAt(x));
    update();
}

void CSliderPopup::EndDrag() {
    if (!m_bDragging)
        return;
    // Cleared before the report, which runs the owner's code synchronously: if that hides the
    // popup, hideEvent calls EndDrag again and must find nothing to do. EndGesture comes last
    // because the popup may be gone after it.
    m_bDragging = false;
    update();
    m_pEdit->EndGesture();
}

void CSliderPopup::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos)) {
        close();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = true;
    m_pEdit->BeginGesture();
    Drag(pos.x());
}

void CSliderPopup::mouseMoveEvent(QMouseEvent* event) {
    if (m_bDragging)
        Drag(event->position().toPoint().x());
}

void CSliderPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging || event->button() != Qt::LeftButton)
        return;
    // The release point counts too, even when no move event came for it.
    Drag(event->position().toPoint().x());
    EndDrag();
}

void CSliderPopup::keyPressEvent(QKeyEvent* event) {
    const int64_t lo = m_pEdit->GetMinimum();
    const int64_t hi = m_pEdit->GetMaximum();
    // A tenth of the range, but at least 1 so that a page key still moves: 0 to 100 gives 10, 0 to
    // 5 gives 1.
    const int64_t page = std::max<int64_t>(1, (hi - lo) / 10);
    const int64_t value = m_pEdit->GetPos();
    int64_t next = value;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        next = value - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        next = value + 1;
        break;
    case Qt::Key_PageDown:
        next = value - page;
        break;
    case Qt::Key_PageUp:
        next = value + page;
        break;
    case Qt::Key_Home:
        next = lo;
        break;
    case Qt::Key_End:
        next = hi;
        break;
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_F4:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // During a drag the mouse alone sets the value. The closing keys have returned above, so
    // Escape still works then and keeps the value dragged to.
    if (m_bDragging)
        return;
    // The report may make the owner close and destroy this window, so it is checked before the
    // repaint.
    const QPointer<CSliderPopup> alive(this);
    m_pEdit->SetUserValue(next);
    if (alive)
        update();
}

void CSliderPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    EndDrag();
    m_pEdit->update(); // the drop button pops back up
}
