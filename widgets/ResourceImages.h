// Cursors, icons and bitmaps of the program's resources by their resource ids: the picture named
// by the id among the Qt resources (":/cursors/<id>", ":/icons/<id>", ":/bitmaps/<id>", drawn
// as SVG, or a PNG), or, while the resources do not hold it, a stand-in of the same meaning.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QSize>
#include <QString>

// Resource ids of the program's cursors and icons.
constexpr int kPickColorCursorId = 144; // over a colour of a palette
constexpr int kDrawCursorId = 146;      // creating an object
constexpr int kPointCursorId = 209;     // moving a point of a line or curve, and an armed drag
constexpr int kRotateCursorId = 213;    // turning an object
constexpr int kRotateKnobIconId = 212;
constexpr int kClockBitmapId = 130;

// The picture at path + ".svg" drawn at the size, else path + ".png" scaled to it; a null
// pixmap when the resources hold neither.
QPixmap ResourcePixmap(const QString& path, const QSize& size);

// A 32 x 32 cursor with its hot spot.
QCursor ResourceCursor(int id);
QPixmap ResourceIcon(int id, const QSize& size);
// A bitmap at the size it is drawn for; a null pixmap when the resources lack it.
QPixmap ResourceBitmap(int id, const QSize& size);
