/*
 * Keeps five thumbnail strips for the whole run, each paired with an opaque image that DrawCell
 * copies its cells from. The pair has to stay in step, so Update follows a change to the strip, as
 * it does after Free below.
 */
#include "widgets/GalleryStrips.h"

#include "widgets/GalleryImages.h"

#include <QPainter>

void CShownStrip::Update() {
    image = strip.HasImage() ? OpaqueImageFromDib(strip.m_pImage.get()) : QImage();
}

void CShownStrip::DrawCell(QPainter& painter, QPoint at, int index) const {
    if (!HasImage() || index < 0 || index >= strip.m_nCount)
        return;
    const POINT origin = strip.CellOrigin(index);
    painter.drawImage(at, image,
                      QRect(origin.x, origin.y, strip.m_nCellWidth, strip.m_nCellHeight));
}

CShownStrip& GridShapeStrip() {
    static CShownStrip strip;
    return strip;
}

CShownStrip& PopupShapeStrip() {
    static CShownStrip strip;
    return strip;
}

CShownStrip& PopupCurveStrip() {
    static CShownStrip strip;
    return strip;
}

// Page 0 gives the first strip and any other number the second, so the index stays inside the
// array.
CShownStrip& PickerSymbolStrip(int page) {
    static CShownStrip strips[2];
    return strips[page == 0 ? 0 : 1];
}

void FreeGalleryStrips() {
    for (CShownStrip* s : {&GridShapeStrip(), &PopupShapeStrip(), &PopupCurveStrip(),
                           &PickerSymbolStrip(0), &PickerSymbolStrip(1)}) {
        s->strip.Free();
        s->Update();
    }
}
