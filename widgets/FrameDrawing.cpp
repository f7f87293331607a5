/*
 * Paints frames, checkerboards and hatched backgrounds with plain rectangle fills. The raised and
 * sunken frames derive two tints from one base colour and draw the same one-pixel frame twice, the
 * second time one pixel further in; swapping the tints turns one look into the other.
 */
#include "widgets/FrameDrawing.h"

#include <QPainter>

#include <algorithm>

namespace {

COLORREF Shift(COLORREF base, int dr, int dg, int db) {
    // Capped before RGB narrows it to a byte: 200 + 82 gives 255, where 282 would wrap to 26.
    auto channel = [](int value, int delta) { return std::clamp(value + delta, 0, 255); };
    return RGB(channel(GetRValue(base), dr), channel(GetGValue(base), dg),
               channel(GetBValue(base), db));
}

} // namespace

QColor ColorFromColorRef(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF LightTint(COLORREF base) {
    return Shift(base, 82, 85, 82);
}

COLORREF DarkTint(COLORREF base) {
    return Shift(base, -82, -85, -82);
}

void Draw3dRect(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(painter, rect, ColorFromColorRef(topLeft), ColorFromColorRef(bottomRight));
}

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& tl, const QColor& br) {
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0)
        return;
    // Top and left stop one pixel short, so the top-right and bottom-left corners belong to the
    // second colour.
    painter.fillRect(x, y, w - 1, 1, tl);
    painter.fillRect(x, y, 1, h - 1, tl);
    painter.fillRect(x + w - 1, y, 1, h, br);
    painter.fillRect(x, y + h - 1, w, 1, br);
}

void DrawRaisedFrame(QPainter& painter, const QRect& rect, COLORREF base) {
    Draw3dRect(painter, rect, LightTint(base), DarkTint(base));
    // In a rectangle under 3 pixels wide or high the inset leaves nothing, and Draw3dRect skips
    // it.
    Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), LightTint(base), DarkTint(base));
}

void DrawSunkenFrame(QPainter& painter, const QRect& rect, COLORREF base) {
    Draw3dRect(painter, rect, DarkTint(base), LightTint(base));
    Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), DarkTint(base), LightTint(base));
}

void FillCheckerboard(QPainter& painter, const QRect& rect, COLORREF first, COLORREF second) {
    const QColor colours[2] = {ColorFromColorRef(first), ColorFromColorRef(second)};
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    int row = 0;
    for (int y = rect.y(); y < bottom; y += 8, ++row) {
        int column = 0;
        for (int x = rect.x(); x < right; x += 8, ++column) {
            // The last cells are cut at the edge: a width of 20 gives cells of 8, 8 and 4.
            const QRect cell(x, y, std::min(8, right - x), std::min(8, bottom - y));
            painter.fillRect(cell, colours[(row + column) % 2]);
        }
    }
}

void FillHatchedBackdrop(QPainter& painter, const QRect& rect, QPoint origin) {
    painter.save();
    // The hatch brush paints only its lines, so the white has to go down first.
    painter.fillRect(rect, Qt::white);
    painter.setBrushOrigin(origin);
    painter.fillRect(rect, QBrush(QColor(0xC0, 0xC0, 0xC0), Qt::DiagCrossPattern));
    painter.restore();
}
