/*
 * Paints small tool pictures at run time with QPainter. PaintToolIcon prepares one transparent 24
 * x 24 pixmap, and a switch on the command draws into it in pixel coordinates of that square. The
 * two zoom commands share Magnifier and differ in the upright stroke of the plus. A command
 * without a picture leaves early with a null icon, which callers can test with isNull().
 */
#include "shell/PaintToolIcons.h"

#include "widgets/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(40, 40, 40);
const QColor kAccent(0xEF, 0x8D, 0x31);

// The glass is centred on (9.5, 9.5), that is 3 + 13 / 2, and both strokes run from 6.5 to 12.5 to
// sit in its middle. The painter keeps the changed pen and brush.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.setPen(QPen(kInk, 1.6));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (plus)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

} // namespace

QIcon PaintToolIcon(UINT command) {
    QPixmap pixmap(24, 24);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (command) {
    case ID_SELECT_TOOL: {
        QPainterPath arrow;
        arrow.moveTo(7, 3);
        arrow.lineTo(7, 19);
        arrow.lineTo(11, 15);
        arrow.lineTo(14, 21);
        arrow.lineTo(16.5, 20);
        arrow.lineTo(13.5, 14);
        arrow.lineTo(18.5, 14);
        arrow.closeSubpath();
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case ID_ADD_IMAGE_OBJECT: {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xCF, 0xE6, 0xF7));
        p.drawRect(QRectF(3.5, 5.5, 17, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4C, 0x9A, 0x3C));
        p.drawPolygon(QPolygonF(
            {QPointF(4, 18), QPointF(10, 11), QPointF(14, 15), QPointF(16, 13), QPointF(20, 18)}));
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(14, 7.5, 4, 4));
        break;
    }
    case ID_POLYGON_TOOL:
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF(
            {QPointF(4, 9), QPointF(12, 3), QPointF(20, 8), QPointF(17, 20), QPointF(7, 18)}));
        break;
    case ID_ADD_TEXT_OBJECT: {
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(20);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
        Magnifier(p, command == ID_ZOOM_IN);
        break;
    case ID_ACTUAL_SIZE: {
        QFont font;
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.drawText(QRect(2, 4, 20, 16), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    default:
        return {};
    }
    // Painting must end before the icon takes its copy of the pixmap.
    p.end();
    return QIcon(pixmap);
}
