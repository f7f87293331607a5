/*
 * Keeps a picture and a check state and paints both over the hover button it derives from. A left
 * press checks the button and then reports it; SetCheck and Toggle change the same state without a
 * message, so code can set it without setting off the command. Painting goes from back to front:
 * face, frame, picture, caption.
 */
#include "widgets/BitmapCheckButton.h"

#include "qel/controls/WindowMessages.h"
#include "widgets/FrameDrawing.h"
#include "widgets/GalleryImages.h"

#include <QMouseEvent>
#include <QPainter>

CBitmapCheckButton::CBitmapCheckButton(QWidget* parent, int id) : CHoverButton(parent, id) {
    setFlat(true);
}

void CBitmapCheckButton::SetBitmap(const QPixmap& bitmap) {
    // The key colour of the bitmaps becomes transparent.
    QPixmap keyed = bitmap;
    // Setting the mask detaches the copy, so the caller's pixmap stays as it was. A null pixmap
    // has no pixels to mask and is kept as null.
    if (!keyed.isNull())
        keyed.setMask(keyed.createMaskFromColor(QColor(0xEC, 0xE9, 0xD8)));
    m_Bitmap = keyed;
    update();
}

// Compared as truth values, so 2 counts as checked just as TRUE does.
void CBitmapCheckButton::SetCheck(BOOL check) {
    if ((check != FALSE) != m_bChecked)
        Toggle();
}

void CBitmapCheckButton::Toggle() {
    m_bChecked = !m_bChecked;
    update();
}

// With a 32 pixel high picture and a font height of 16 this is 32 + 12 + 24 = 68: picture from 6
// to 38, caption from 44 to 60.
QSize CBitmapCheckButton::sizeHint() const {
    const int caption = text().isEmpty() ? 0 : fontMetrics().height() + 8;
    return {std::max(m_Bitmap.width() + 8, fontMetrics().horizontalAdvance(text()) + 8),
            m_Bitmap.height() + 12 + caption};
}

void CBitmapCheckButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CHoverButton::mousePressEvent(event);
        return;
    }
    event->accept();
    if (m_bChecked)
        return;
    // Set before the message goes out, so a receiver that asks GetCheck sees the new state.
    m_bChecked = true;
    update();
    SendToParentTarget(this, WM_CHECK_BUTTON_CLICKED, WPARAM(GetDlgCtrlID()), 0);
}

void CBitmapCheckButton::DrawFrame(QPainter& painter, const QRect& rect) const {
    const COLORREF face = FaceColorOf(this);
    if (m_bChecked)
        DrawSunkenFrame(painter, rect, face);
    else if (IsHot())
        DrawRaisedFrame(painter, rect, face);
}

void CBitmapCheckButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));
    DrawFrame(painter, r);
    if (!m_Bitmap.isNull())
        painter.drawPixmap(r.left() + (r.width() - m_Bitmap.width()) / 2, r.top() + 6, m_Bitmap);
    if (!text().isEmpty()) {
        const int h = fontMetrics().height();
        painter.drawText(QRect(r.left(), r.bottom() + 1 - h - 8, r.width(), h), Qt::AlignCenter,
                         text());
    }
}
