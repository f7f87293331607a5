#include "qel/controls/PopupPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void ShowPopupUnder(QWidget* owner, QWidget* popup) {
    const QSize size = popup->sizeHint();
    QPoint pos = owner->mapToGlobal(QPoint(0, owner->height()));
    if (const QScreen* screen = owner->screen()) {
        const QRect avail = screen->availableGeometry();
        // A rectangle's bottom() and right() are its last pixels: a popup may end just past them.
        if (pos.y() + size.height() > avail.bottom() + 1)
            pos.setY(owner->mapToGlobal(QPoint(0, 0)).y() - size.height());
        pos.setX(std::clamp(pos.x(), avail.left(),
                            std::max(avail.left(), avail.right() + 1 - size.width())));
    }
    popup->setGeometry(QRect(pos, size));
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}
