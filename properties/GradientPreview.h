// The pictures of gradients and images that the paint pages show: a definition drawn as a
// linear gradient from the left edge to the right edge, pictures composed over the
// transparency checkerboard of 8-pixel white and grey cells, and a picture fitted into a preview
// box.
#pragma once

#include "dib/DibHelpers.h"

#include <QImage>
#include <QRect>

class CQelGradientColorsDefine;

// A new width x height 32-bit DIB with the definition from (0, 0) to (width - 1, 0), not
// reversed; null when no DIB could be made.
DibPtr RenderGradientDib(const CQelGradientColorsDefine& gradient, int width, int height);
// The checkerboard of the size with the DIB blended over it from its top-left corner (scaled by
// scale / 32768 when scale is not 32768), every pixel opaque; the bare checkerboard without a DIB.
QImage ComposeOnCheckerboard(const BITMAPINFOHEADER* dib, QSize size, int scale = 32768);
// The gradient over the checkerboard.
QImage GradientSwatch(const CQelGradientColorsDefine& gradient, QSize size);

// A picture fitted into a preview box: never enlarged, centred.
struct SPreviewFit {
    QRect rect;        // where the picture lies; empty for a picture without pixels
    float scale = 1.f; // 1 when the picture fits as it is, else the larger scale that fits it
    // The scale in the scaled blends' units (1/32768), at least 1.
    int BlendScale() const;
};
SPreviewFit FitPreview(QSize picture, const QRect& box);
