/*
 * Supplies toolbar and clock images, preferring the ones found in the resources and painting
 * substitutes otherwise. The substitutes are built from a few shared shapes on a transparent
 * pixmap, with later shapes covering earlier ones. Coordinates are tied to the fixed 20 x 20 and
 * 16 x 16 canvases and do not adapt to another size.
 */
#include "animation/ui/FramesListIcons.h"

#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/ResourceImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int kIconSize = 20;
const QColor kInk(64, 64, 64);
const QColor kPaper(255, 255, 255);
const QColor kAdd(46, 157, 58);
const QColor kRemove(208, 52, 44);
const QColor kArrow(47, 111, 196);

// Callers pass half-pixel edges: a 1-wide pen centred on 2.5 covers exactly pixel 2, so the
// outline stays sharp under antialiasing.
void Page(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
}

// The arms reach 4 from the centre; at 14.5 they span 10.5 to 18.5, inside the 20-pixel canvas.
void Plus(QPainter& p, QPointF c) {
    p.setPen(QPen(kAdd, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
}

// A vertical arrow from y0 to y1 (head at y1).
void Arrow(QPainter& p, qreal x, qreal y0, qreal y1) {
    // The direction makes one formula serve both ways. From 17 to 3 it is -1: the shaft stops at 7
    // and the head runs from its base at 8 to the tip at 3, so the two overlap by one pixel and
    // show no gap.
    const qreal dir = y1 < y0 ? -1 : 1;
    p.setPen(QPen(kArrow, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, y0), QPointF(x, y1 - dir * 4));
    // An outline would enlarge the head beyond its given points.
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    p.drawPolygon(
        QPolygonF{QPointF(x - 4.5, y1 - dir * 5), QPointF(x + 4.5, y1 - dir * 5), QPointF(x, y1)});
}

void Bar(QPainter& p, qreal y) {
    p.fillRect(QRectF(4, y, 12, 2), kInk);
}

void DrawCommand(QPainter& p, UINT id) {
    switch (id) {
    case ID_ADD_FRAME:
        Page(p, QRectF(2.5, 1.5, 11, 14));
        Plus(p, QPointF(14.5, 14.5));
        break;
    case ID_ADD_FRAMES_FROM_FILES:
        Page(p, QRectF(1.5, 2.5, 14, 11));
        // Sky and ground fill exactly the inside of the page's outline, 2 to 15 across and 3 to 13
        // down.
        p.fillRect(QRectF(2, 3, 13, 6), QColor(150, 200, 240));
        p.fillRect(QRectF(2, 9, 13, 4), QColor(110, 180, 90));
        Plus(p, QPointF(14.5, 14.5));
        break;
    case ID_DUPLICATE_FRAMES:
        Page(p, QRectF(1.5, 1.5, 10, 12));
        // Drawn second, so its white fill hides the corner of the first page and looks like a
        // sheet in front.
        Page(p, QRectF(7.5, 6.5, 10, 12));
        break;
    case ID_DELETE_FRAMES:
        Page(p, QRectF(2.5, 1.5, 11, 14));
        p.setPen(QPen(kRemove, 2.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 10), QPointF(18, 18));
        p.drawLine(QPointF(18, 10), QPointF(10, 18));
        break;
    case ID_REVERSE_ORDER:
        Arrow(p, 6, 17, 3);
        Arrow(p, 14, 3, 17);
        break;
    case ID_MOVE_TO_FIRST_FRAME:
        // The bar covers 2 to 4 and the arrow's tip is at 5, leaving one pixel between them; the
        // last-frame icon mirrors this with a tip at 15 and a bar from 16.
        Bar(p, 2);
        Arrow(p, 10, 18, 5);
        break;
    case ID_MOVE_TO_LAST_FRAME:
        Bar(p, 16);
        Arrow(p, 10, 2, 15);
        break;
    case ID_MOVE_TO_PREVIOUS_FRAME:
        Arrow(p, 10, 17, 3);
        break;
    case ID_MOVE_TO_NEXT_FRAME:
        Arrow(p, 10, 3, 17);
        break;
    case ID_MOVE_FORWARD:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(1.5, 1.5, 11, 11));
        p.setBrush(kArrow);
        p.drawRect(QRectF(7.5, 7.5, 11, 11));
        break;
    // An unlisted id draws nothing, so FrameCommandIcon returns a fully transparent icon, not a
    // null one.
    default:
        break;
    }
}

} // namespace

QIcon FrameCommandIcon(UINT id) {
    QIcon own = CommandIcon(id);
    if (!own.isNull())
        return own;
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCommand(painter, id);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

QPixmap ClockPixmap() {
    QPixmap own = ResourceBitmap(kClockBitmapId, QSize(16, 16));
    if (!own.isNull())
        return own;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return pixmap;
}
