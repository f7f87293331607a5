// The gradient editor's stop markers: a colour stop hangs below the gradient bar with its tip on
// the bar's bottom edge, a transparency stop stands above it with its tip on the top edge.
#pragma once

#include "qel/transform/QelGradientStops.h"

class QPainter;
class QPalette;

// Tip at (x, y): a 12 x 12 box of the stop's colour from y + 7 down, under a triangle pointing
// up to the tip, filled black when selected, else outlined.
void DrawColorStopMarker(QPainter& painter, const QPalette& palette, int x, int y,
                         const QelGradientColorStop& stop, bool selected);
// Tip at (x, y): the same shape mirrored above the tip, its box black.
void DrawTransparencyStopMarker(QPainter& painter, const QPalette& palette, int x, int y,
                                bool selected);
