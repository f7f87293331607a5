// How the galleries show the model's pictures: packed DIBs of any depth as opaque images, and
// the toolkit's face colour that pickers and grids render on.
#pragma once

#include "platform/WinTypes.h"

#include <QImage>

class QWidget;

// An opaque copy of a packed DIB of 1 to 32 bits (alpha dropped); a null image for null or a
// format the DIB helpers do not read.
QImage OpaqueImageFromDib(const BITMAPINFOHEADER* dib);
// The button face colour of the widget's palette (the application's without a widget).
COLORREF FaceColorOf(const QWidget* widget = nullptr);
// The first ancestor of the widget that receives private messages; null when none.
QWidget* FindMessageTarget(const QWidget* widget);
