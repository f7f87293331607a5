/*
 * Turns packed DIBs into opaque images and finds the face colour and message target for the
 * widgets.
 */
#include "widgets/GalleryImages.h"

#include "dib/Compositing.h"
#include "qel/controls/WindowMessages.h"
#include "widgets/DibImage.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QImage OpaqueImageFromDib(const BITMAPINFOHEADER* dib) {
    if (!dib)
        return {};
    // Owns the 32-bit copy until the image has been made, because dib points into it from then on;
    // a 32-bit source is read in place.
    DibPtr converted;
    if (dib->biBitCount != 32) {
        converted.reset(ConvertTo32BitDib(dib));
        dib = converted.get();
    }
    return ImageFromDib32(dib).convertToFormat(QImage::Format_RGB32);
}

COLORREF FaceColorOf(const QWidget* widget) {
    const QColor c = (widget ? widget->palette() : QApplication::palette()).color(QPalette::Button);
    return RGB(c.red(), c.green(), c.blue());
}

QWidget* FindMessageTarget(const QWidget* widget) {
    return FindAncestorWidget(
        widget, [](const QWidget* w) { return dynamic_cast<const CMessageTarget*>(w) != nullptr; });
}
