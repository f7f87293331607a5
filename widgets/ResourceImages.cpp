/*
 * Turns resource ids into cursors, icons and bitmaps, with a fallback where no picture can be
 * drawn. The three id functions build a path and go through ResourcePixmap, which asks
 * QPixmapCache before it lets RenderPicture read the resources. A null pixmap signals failure
 * between them: a cursor then takes a system shape, an icon a painted knob, and a bitmap passes
 * the null on to its caller.
 */
#include "widgets/ResourceImages.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

// HotSpot gives its points in pixels of this size, so the two change together.
constexpr QSize kCursorSize(32, 32);

// Where each cursor's hot spot lies in its image: the centre of the crosshair, the point and
// the turn, the tip of the pipette.
QPoint HotSpot(int id) {
    switch (id) {
    case kPickColorCursorId:
        return {3, 28};
    case kDrawCursorId:
    case kPointCursorId:
    case kRotateCursorId:
        return {15, 15};
    default:
        return {0, 0};
    }
}

Qt::CursorShape StandIn(int id) {
    switch (id) {
    case kPickColorCursorId:
        return Qt::PointingHandCursor;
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

QPixmap RenderPicture(const QString& path, const QSize& size) {
    const QString svg = path + QStringLiteral(".svg");
    if (QFile::exists(svg)) {
        QSvgRenderer renderer(svg);
        // An SVG that exists but does not parse falls through to the PNG of the same name.
        if (renderer.isValid()) {
            QPixmap image(size);
            // A new QPixmap has undefined pixels and the renderer paints only the picture's
            // shapes, so without this the gaps would show garbage.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            return image;
        }
    }
    const QString png = path + QStringLiteral(".png");
    if (QFile::exists(png)) {
        const QPixmap image(png);
        if (!image.isNull())
            return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return {};
}

} // namespace

QPixmap ResourcePixmap(const QString& path, const QSize& size) {
    if (size.isEmpty())
        return {};
    // Views draw these on every paint: each picture is rendered once per size.
    const QString key =
        QStringLiteral("vantora:%1@%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap image;
    if (QPixmapCache::find(key, &image))
        return image;
    image = RenderPicture(path, size);
    // Only a real picture is cached; a missing one is looked for again at the next call.
    if (!image.isNull())
        QPixmapCache::insert(key, image);
    return image;
}

QCursor ResourceCursor(int id) {
    const QPixmap image = ResourcePixmap(QStringLiteral(":/cursors/%1").arg(id), kCursorSize);
    if (image.isNull())
        return QCursor(StandIn(id));
    const QPoint hot = HotSpot(id);
    return QCursor(image, hot.x(), hot.y());
}

QPixmap ResourceIcon(int id, const QSize& size) {
    QPixmap image = ResourcePixmap(QStringLiteral(":/icons/%1").arg(id), size);
    if (!image.isNull())
        return image;
    // A round knob in the colour of the rotation arm.
    QPixmap knob(size.expandedTo(QSize(1, 1)));
    knob.fill(Qt::transparent);
    QPainter painter(&knob);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(0, 64, 191));
    // The half-pixel inset keeps the 1-wide outline inside the pixmap: at 16 x 16 the ellipse
    // spans 0.5 to 15.5 and its outline 0 to 16.
    painter.drawEllipse(QRectF(0.5, 0.5, knob.width() - 1.0, knob.height() - 1.0));
    return knob;
}

QPixmap ResourceBitmap(int id, const QSize& size) {
    return ResourcePixmap(QStringLiteral(":/bitmaps/%1").arg(id), size);
}
