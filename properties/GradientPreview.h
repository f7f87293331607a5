// The pictures of gradients and images that the paint pages show: a definition drawn as a
// linear gradient from the left edge to the right edge, and pictures composed over the
// transparency checkerboard of 8-pixel white and grey cells.
#pragma once

#include "dib/DibHelpers.h"

#include <QImage>

class CQelGradientColorsDefine;

// A new width x height 32-bit DIB with the definition from (0, 0) to (width - 1, 0), not
// reversed; null when no DIB could be made.
DibPtr RenderGradientDib(const CQelGradientColorsDefine& gradient, int width, int height);
// The checkerboard of the size with the DIB blended over it from its top-left corner (scaled by
// scale / 32768 when scale is not 32768); the bare checkerboard without a DIB.
QImage ComposeOnCheckerboard(const BITMAPINFOHEADER* dib, QSize size, int scale = 32768);
// The gradient over the checkerboard.
QImage GradientSwatch(const CQelGradientColorsDefine& gradient, QSize size);
