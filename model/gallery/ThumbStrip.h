// ThumbStrip: one image holding the pictures of a family of picker items (preset shapes, the
// line and curves, a symbol page), each rendered once into its cell, so that lists and buttons
// only copy cells. Cell i is the cell-width x cell-height block at column i mod columns and row
// i div columns of a 24-bit image.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

struct ThumbStrip {
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nCount = 0;
    int m_nColumns = 0;
    int m_nRows = 0;
    DibPtr m_pImage; // 24 bits; null while empty

    // The `count` first preset shapes, each of the cell's size, in one row on the background.
    BOOL BuildShapeStrip(int cellWidth, int cellHeight, int count, COLORREF background);
    // The line, the quadratic and the cubic Bezier in one row of `count` cells (three are
    // drawn) on the background.
    BOOL BuildCurveStrip(int cellWidth, int cellHeight, int count, COLORREF background);
    // `count` symbols from code firstCode + 33 on, each scaled to the cell, in rows x columns
    // cells on the background. A symbol that renders nothing leaves its cell black.
    BOOL BuildSymbolStrip(int firstCode, int cellWidth, int cellHeight, int rows, int columns,
                          int count, COLORREF background);
    // Frees the image and zeroes the numbers.
    void Free();

    bool HasImage() const { return m_pImage != nullptr; }
    // Top-left pixel of cell i in the image.
    POINT CellOrigin(int i) const {
        return {(i % m_nColumns) * m_nCellWidth, (i / m_nColumns) * m_nCellHeight};
    }
    // A build that succeeds replaces all six fields; one that fails leaves the strip unchanged.
};
