// The program's thumbnail strips as the widgets show them: each strip with the opaque image of
// its pictures, made again whenever the strip is built.
#pragma once

#include "model/gallery/ThumbStrip.h"

#include <QImage>

class QPainter;

struct CShownStrip {
    ThumbStrip strip;
    QImage image;

    // Call after a build (or Free): takes the strip's pictures into the image.
    void Update();
    bool HasImage() const { return strip.HasImage() && !image.isNull(); }
    // Copies cell `index` with its top-left at the point; nothing without an image or for an
    // index outside the strip.
    void DrawCell(QPainter& painter, QPoint at, int index) const;
};

// Built by the first shape grid: the 18 preset shapes in 32 x 20 cells.
CShownStrip& GridShapeStrip();
// Built while a shapes or curves picker popup is open: 24 x 18 cells.
CShownStrip& PopupShapeStrip();
CShownStrip& PopupCurveStrip();
// The two symbol pages of the symbols picker (page 0 codes 1056 on, page 1 codes 2080 on),
// 24 x 18 cells; built the first time a symbols popup opens.
CShownStrip& PickerSymbolStrip(int page);
// Frees every strip (program exit).
void FreeGalleryStrips();
