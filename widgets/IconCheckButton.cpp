/*
 * Paints a flat button with one icon: sunken on a lighter fill while checked, raised while hot,
 * without a frame otherwise. The checked look wins over the hot one. Presses go straight to the
 * hover button's handling, past the direct base class.
 */
#include "widgets/IconCheckButton.h"

#include "widgets/FrameDrawing.h"
#include "widgets/GalleryImages.h"
#include "widgets/ResourceImages.h"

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
    // The text bar's pictures: 0 bold, 1 italic, 3 left, 4 centre, 5 right.
    if (index < 0)
        return {};
    return ResourcePixmap(QStringLiteral(":/textbar/%1").arg(index), QSize(16, 16));
}

void CIconCheckButton::mousePressEvent(QMouseEvent* event) {
    // The plain button's press: the owner decides on the check state when it is clicked.
    CHoverButton::mousePressEvent(event);
}

void CIconCheckButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect().normalized();
    const COLORREF face = FaceColorOf(this);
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
        // The style derives the greyed icon from this widget's palette and state, which the option
        // carries.
        QStyleOption option;
        option.initFrom(this);
        icon = style()->generatedIconPixmap(QIcon::Disabled, icon, &option);
    }
    // Centres a box of 16 x 15 pixels: at the hinted size of 24 x 23 the icon lands at x = (24 -
    // 16) / 2 = 4 and y = (23 - 15) / 2 = 4.
    painter.drawPixmap(r.left() + (r.width() - 16) / 2, r.top() + (r.height() - 15) / 2, icon);
}
