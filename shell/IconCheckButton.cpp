/*
 * Draws a 16-pixel-wide icon from a shared strip on a check button whose background and frame show
 * its state. Painting goes from background to frame to icon, so the icon lies on top. A press
 * takes the hover button's path, which leaves the check state to the owner.
 */
#include "shell/IconCheckButton.h"

#include "shell/FrameDrawing.h"
#include "shell/GalleryImages.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

CIconCheckButton::CIconCheckButton(QWidget* parent, int id, int iconIndex)
    : CBitmapCheckButton(parent, id), m_nIconIndex(iconIndex) {}

void CIconCheckButton::SetIconIndex(int index) {
    m_nIconIndex = index;
    update();
}

QPixmap CIconCheckButton::SharedIcon(int index) {
    // Loaded once, on the first call, and shared by all buttons; a pixmap needs the application
    // object to exist by then.
    static const QPixmap strip(QStringLiteral(":/bitmaps/149.png"));
    // The whole cell must fit: in a strip 64 wide, index 3 ends at 64 and passes, index 4 would
    // need 80.
    if (strip.isNull() || index < 0 || (index + 1) * 16 > strip.width())
        return {};
    QPixmap icon = strip.copy(index * 16, 0, 16, strip.height());
    // Pixels of exactly this grey become transparent, letting the button's background show
    // through.
    icon.setMask(icon.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0)));
    return icon;
}

void CIconCheckButton::mousePressEvent(QMouseEvent* event) {
    // The plain button's press: the owner decides on the check state when it is clicked.
    CHoverButton::mousePressEvent(event);
}

void CIconCheckButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect().normalized();
    const COLORREF face = FaceColorOf(this);
    // The check state wins over hovering: a checked button stays sunken under the mouse.
    if (GetCheck()) {
        painter.fillRect(r, palette().color(isEnabled() ? QPalette::Light : QPalette::Midlight));
        DrawSunkenFrame(painter, r, face);
    } else {
        painter.fillRect(r, palette().color(QPalette::Button));
        if (IsHot())
            DrawRaisedFrame(painter, r, face);
    }
    QPixmap icon = SharedIcon(m_nIconIndex);
    if (icon.isNull())
        return;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        icon = style()->generatedIconPixmap(QIcon::Disabled, icon, &option);
    }
    painter.drawPixmap(r.left() + (r.width() - 16) / 2, r.top() + (r.height() - 15) / 2, icon);
}
