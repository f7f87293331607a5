/*
 * Renders picker items one at a time into a 32-bit strip, converts the finished strip to 24 bits
 * and stores it with its cell layout. Each build reuses a single shape element: it gives the
 * element a new path gear, renders it over the background colour and copies the result into the
 * next cell. The members are replaced only after the conversion has succeeded, so every early
 * return keeps the previous strip.
 */
#include "model/gallery/ThumbStrip.h"

#include "dib/Compositing.h"
#include "model/element/ShapeElement.h"
#include "model/gallery/PickerItems.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/SymbolPathGear.h"
#include "qel/transform/QelObjImage.h"

#include <cstdint>

namespace {

// Overwrites the strip's pixels at (x, y) with the picture; the picture is freed.
void CoverCell(BITMAPINFOHEADER* strip, DibPtr picture, int x, int y) {
    // An item that rendered nothing leaves its cell as the strip was created.
    if (!picture)
        return;
    CQelObjImage target, source;
    if (target.Attach(strip) && source.Attach(picture.get()))
        target.CoverBlock(&source, x, y);
}

// Positive sides whose products (the strip's width and height) fit an int.
bool SidesFit(int64_t cells, int64_t side, int64_t lines, int64_t lineSide) {
    // The products are taken in 64 bits, before the callers multiply in int: 70000 cells of 40000
    // pixels make 2,800,000,000, which is refused.
    return cells > 0 && side > 0 && lines > 0 && lineSide > 0 && cells * side <= INT32_MAX &&
           lines * lineSide <= INT32_MAX;
}

} // namespace

BOOL ThumbStrip::BuildShapeStrip(int cellWidth, int cellHeight, int count, COLORREF background) {
    if (!SidesFit(count, cellWidth, 1, cellHeight))
        return FALSE;
    DibPtr strip(CreateDibImage(count * cellWidth, cellHeight, 32, 0));
    if (!strip)
        return FALSE;
    CShapeElement element;
    SetUpPickerElement(element, EPickerKind::Shapes);
    for (int k = 0; k < count; ++k) {
        element.SetPathGear(CreateShapePathGear(k, cellWidth, cellHeight));
        CoverCell(strip.get(), DibPtr(element.RenderOnColor(background)), k * cellWidth, 0);
    }
    DibPtr image(ConvertDibTo24Bits(strip.get()));
    if (!image)
        return FALSE;
    *this = ThumbStrip{cellWidth, cellHeight, count, count, 1, std::move(image)};
    return TRUE;
}

BOOL ThumbStrip::BuildCurveStrip(int cellWidth, int cellHeight, int count, COLORREF background) {
    if (!SidesFit(count, cellWidth, 1, cellHeight))
        return FALSE;
    // The strip starts out filled with the background because the loop draws three cells: with a
    // count of 5, cells 3 and 4 stay plain.
    DibPtr strip(CreateSolidDib(count * cellWidth, cellHeight, background, 255));
    if (!strip)
        return FALSE;
    CShapeElement element;
    SetUpPickerElement(element, EPickerKind::Curves);
    for (int i = 0; i < 3; ++i) {
        element.SetPathGear(CreatePickerCurve(kCurveLine + i));
        CoverCell(strip.get(), DibPtr(element.RenderOnColor(background)), i * cellWidth, 0);
    }
    DibPtr image(ConvertDibTo24Bits(strip.get()));
    if (!image)
        return FALSE;
    *this = ThumbStrip{cellWidth, cellHeight, count, count, 1, std::move(image)};
    return TRUE;
}

BOOL ThumbStrip::BuildSymbolStrip(int firstCode, int cellWidth, int cellHeight, int rows,
                                  int columns, int count, COLORREF background) {
    if (count <= 0 || !SidesFit(columns, cellWidth, rows, cellHeight))
        return FALSE;
    DibPtr strip(CreateDibImage(columns * cellWidth, rows * cellHeight, 32, 0));
    if (!strip)
        return FALSE;
    CShapeElement element;
    SetUpPickerElement(element, EPickerKind::Symbols);
    const double w = cellWidth, h = cellHeight;
    for (int i = 0; i < count; ++i) {
        element.SetPathGear(new CSymbolPathGear(firstCode + 33 + i));
        // The symbol gear is made without a size, unlike the preset shapes, so the element is
        // sized to the cell for each symbol.
        element.SetDisplaySize(&w, &h);
        // Cells fill row by row. With 16 columns of 20 x 20 cells, i = 35 lands in column 3, row
        // 2, at pixel (60, 40).
        CoverCell(strip.get(), DibPtr(element.RenderOnColor(background)), (i % columns) * cellWidth,
                  (i / columns) * cellHeight);
    }
    DibPtr image(ConvertDibTo24Bits(strip.get()));
    if (!image)
        return FALSE;
    *this = ThumbStrip{cellWidth, cellHeight, count, columns, rows, std::move(image)};
    return TRUE;
}

void ThumbStrip::Free() {
    *this = ThumbStrip{};
}
