// Drawing helpers of several windows: double frames tinted from a base colour, an 8-pixel
// checkerboard, and the hatched backdrop of the banner views.
#pragma once

#include "platform/WinTypes.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

QColor ColorFromColorRef(COLORREF colour);
// The base colour lightened by (82, 85, 82) and darkened by the same, each channel capped.
COLORREF LightTint(COLORREF base);
COLORREF DarkTint(COLORREF base);

// One-pixel frame inside the rectangle: top and left in the first colour, right and bottom in
// the second.
void Draw3dRect(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight);
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);
// Two nested frames, light at the top-left (raised) or dark there (sunken).
void DrawRaisedFrame(QPainter& painter, const QRect& rect, COLORREF base);
void DrawSunkenFrame(QPainter& painter, const QRect& rect, COLORREF base);
// 8-pixel cells from the top-left corner, clipped to the rectangle; even rows start with the
// first colour, odd rows with the second.
void FillCheckerboard(QPainter& painter, const QRect& rect, COLORREF first, COLORREF second);

// White crossed by a #C0C0C0 diagonal hatch over the rectangle, the pattern laid from the origin:
// a view passes where its scroll origin lies, so partial repaints and scrolled areas join up.
void FillHatchedBackdrop(QPainter& painter, const QRect& rect, QPoint origin);
