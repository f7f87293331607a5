// Cursors and icons of the program's resources by their resource ids: the image named by the id
// among the Qt resources (":/cursors/<id>.png", ":/icons/<id>.png"), or, while the resources do
// not hold it, a stand-in of the same meaning drawn by Qt.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QSize>

// Resource ids of the editing view's cursors and icons.
constexpr int kDrawCursorId = 146;   // creating an object
constexpr int kPointCursorId = 209;  // moving a point of a line or curve, and an armed drag
constexpr int kRotateCursorId = 213; // turning an object
constexpr int kRotateKnobIconId = 212;

QCursor ResourceCursor(int id);
QPixmap ResourceIcon(int id, const QSize& size);
