/*
 * Draws the handles of gradient stops, with a single routine serving both sides of the bar. The
 * direction, 1 or -1, mirrors the offsets from the tip, so a change to the shape affects both
 * kinds. The painter's state is saved and restored around each marker.
 */
#include "properties/GradientStopMarkers.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace {

// Red sits in the third byte and blue in the lowest, the reverse of a COLORREF made by RGB():
// 0xFF8000 gives red 255, green 128, blue 0.
QColor StopColor(DWORD rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// One marker; dir is 1 below the bar (the box under the tip), -1 above it.
void DrawMarker(QPainter& painter, const QPalette& palette, int x, int y, int dir,
                const QColor& fill, bool selected) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The box: rows y + 7 .. y + 18 below the tip (y - 18 .. y - 7 above), columns x - 6 .. x + 5.
    const int top = dir > 0 ? y + 7 : y - 18;
    const QRect box(x - 6, top, 12, 12);
    painter.fillRect(box, fill);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk
    // to stay within the 12 x 12 box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inner = box.adjusted(1, 1, -1, -1);
    painter.setPen(palette.color(QPalette::Midlight));
    // The light lines stop one pixel short, leaving those corners to the dark lines that complete
    // the raised look.
    painter.drawLine(inner.topLeft(), inner.topRight() - QPoint(1, 0));
    painter.drawLine(inner.topLeft(), inner.bottomLeft() - QPoint(0, 1));
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    // The edge the tip rests on.
    const int base = y + dir * 7;
    painter.setPen(palette.color(QPalette::Shadow));
    painter.drawLine(x - 5, base, x + 5, base);

    const QPolygon tip({QPoint(x, y), QPoint(x - 6, base), QPoint(x + 5, base)});
    if (selected) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawPolygon(tip);
    } else {
        painter.setPen(palette.color(QPalette::Shadow));
        // The shadow runs just inside the right edge and goes first, so the black outline covers
        // it where they meet at the tip.
        painter.drawLine(x, y, x + 4, base);
        painter.setPen(Qt::black);
        painter.drawLine(x, y, x - 6, base);
        painter.drawLine(x + 5, base, x, y);
    }
    painter.restore();
}

} // namespace

void DrawColorStopMarker(QPainter& painter, const QPalette& palette, int x, int y,
                         const QelGradientColorStop& stop, bool selected) {
    DrawMarker(painter, palette, x, y, 1, StopColor(stop.crColor), selected);
}

void DrawTransparencyStopMarker(QPainter& painter, const QPalette& palette, int x, int y,
                                bool selected) {
    DrawMarker(painter, palette, x, y, -1, Qt::black, selected);
}
