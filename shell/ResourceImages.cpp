/*
 * Looks up a cursor or icon by its id among the Qt resources and falls back when the file is
 * absent or does not load as an image. Cursors fall back to a standard Qt shape, icons to a knob
 * painted at the requested size.
 */
#include "shell/ResourceImages.h"

#include <QFile>
#include <QPainter>

namespace {

// Where each cursor's hot spot lies in its 32 x 32 image.
QPoint HotSpot(int id) {
    switch (id) {
    case kDrawCursorId:
    case kPointCursorId:
    case kRotateCursorId:
        // The middle of the image, for the cursors that mark a spot; other ids point with the top
        // left corner.
        return {15, 15};
    default:
        return {0, 0};
    }
}

Qt::CursorShape StandIn(int id) {
    switch (id) {
    case kDrawCursorId:
        return Qt::CrossCursor;
    case kPointCursorId:
        return Qt::SizeAllCursor;
    case kRotateCursorId:
        return Qt::OpenHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

QCursor ResourceCursor(int id) {
    const QString path = QStringLiteral(":/cursors/%1.png").arg(id);
    if (QFile::exists(path)) {
        const QPixmap image(path);
        if (!image.isNull()) {
            const QPoint hot = HotSpot(id);
            return QCursor(image, hot.x(), hot.y());
        }
    }
    return QCursor(StandIn(id));
}

QPixmap ResourceIcon(int id, const QSize& size) {
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    if (QFile::exists(path)) {
        const QPixmap image(path);
        // The result has exactly the requested size, so an image of other proportions is
        // stretched.
        if (!image.isNull())
            return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A round knob in the colour of the rotation arm.
    QPixmap knob(size.expandedTo(QSize(1, 1)));
    // A new pixmap's pixels are undefined until filled.
    knob.fill(Qt::transparent);
    QPainter painter(&knob);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(0, 64, 191));
    // Inset by half the pen's width: at 16 pixels the outline's centre runs from 0.5 to 15.5, so
    // the stroke stays inside the pixmap.
    painter.drawEllipse(QRectF(0.5, 0.5, knob.width() - 1.0, knob.height() - 1.0));
    return knob;
}
