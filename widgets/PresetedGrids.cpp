// The shape, background-shape and symbol grids.
#include "model/app/VantoraApp.h"
#include "model/gallery/PickerItems.h"
#include "widgets/GalleryImages.h"
#include "widgets/GalleryStrips.h"
#include "widgets/ListPresetedItemsWnd.h"
#include "widgets/WaitCursor.h"

#include <QPainter>

// Delegates to the protected constructor, which the background-shape grid also uses with its own
// count and cell size.
CListPresetedShapesWnd::CListPresetedShapesWnd(int id, QWidget* parent)
    : CListPresetedShapesWnd(kPresetShapeCount, 44, 33, id, parent) {}

CListPresetedShapesWnd::CListPresetedShapesWnd(int count, int cellWidth, int cellHeight, int id,
                                               QWidget* parent)
    : CListPresetedItemsWnd(count, cellWidth, cellHeight, id, parent) {
    CShownStrip& shared = GridShapeStrip();
    // Whichever grid comes first builds the strip, with its own face colour; later grids find the
    // image and reuse it. It is built for kPresetShapeCount shapes, not for count, so a grid of 15
    // can still serve a later full one.
    if (!shared.HasImage()) {
        shared.strip.BuildShapeStrip(32, 20, kPresetShapeCount, FaceColorOf(this));
        shared.Update();
    }
}

void CListPresetedShapesWnd::DrawCell(QPainter& painter, const QRect& cell, int index,
                                      QPoint offset) const {
    // The picture area is the cell less 6 pixels at the left, top and right, 7 at the bottom.
    const QRect picture = cell.adjusted(6, 6, -6, -7);
    // A 44 x 33 cell leaves 32 x 20, the size of one strip picture.
    if (!picture.isEmpty())
        GridShapeStrip().DrawCell(painter, picture.topLeft() + offset, index);
}

// The tooltip code calls this only with an index below the count.
QString CListPresetedShapesWnd::CellTip(int index) const {
    return QString::fromUtf8(PresetShapeName(index));
}

CListPresetedBkgndShapesWnd::CListPresetedBkgndShapesWnd(int id, QWidget* parent)
    : CListPresetedShapesWnd(15, 105, 36, id, parent) {}

void CListPresetedBkgndShapesWnd::DrawCell(QPainter& painter, const QRect& cell, int index,
                                           QPoint offset) const {
    // QRect built from two points includes both corners, so a 105 x 36 cell gives columns 2 to 31
    // and rows 6 to 29, or 30 x 24 pixels. Only the top-left corner places the picture; the right
    // edge sets where the caption starts.
    const QRect picture(QPoint(cell.left() + 2, cell.top() + 6),
                        QPoint(cell.left() + 31, cell.bottom() - 6));
    if (picture.isEmpty())
        return;
    GridShapeStrip().DrawCell(painter, picture.topLeft() + offset, index);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSize(9);
    // The same painter goes on to draw this cell's edge and the other cells, so the font and pen
    // are put back afterwards.
    painter.save();
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect caption(QPoint(picture.right() + 1, cell.top() + 6),
                        QPoint(cell.right(), cell.bottom() - 6));
    // The caption moves with the offset too, so the name of a selected cell shifts together with
    // its picture.
    painter.drawText(caption.translated(offset), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromUtf8(PresetShapeName(index)));
    painter.restore();
}

CListPresetedSymbolsWnd::CListPresetedSymbolsWnd(int id, QWidget* parent)
    : CListPresetedItemsWnd(kSymbolPageCount, 24, 24, id, parent) {}

// Later shows return early, so the strip keeps the face colour of the first one.
void CListPresetedSymbolsWnd::showEvent(QShowEvent* event) {
    CListPresetedItemsWnd::showEvent(event);
    if (HasStrip())
        return;
    // Rendered once, when the grid first shows.
    {
        SWaitCursor wait;
        // The id given to the constructor picks the font's first code, so it must be right before
        // the first show.
        const int firstCode = GetDlgCtrlID() == 1098 ? 1023 : 2047;
        m_Strip.strip.BuildSymbolStrip(firstCode, 20, 20, 1, kSymbolPageCount, kSymbolPageCount,
                                       FaceColorOf(this));
        m_Strip.Update();
    }
    viewport()->update();
}

void CListPresetedSymbolsWnd::DrawCell(QPainter& painter, const QRect& cell, int index,
                                       QPoint offset) const {
    // A 24 x 24 cell less 2 pixels a side is 20 x 20, the picture size passed to BuildSymbolStrip;
    // change them together.
    const QRect picture = cell.adjusted(2, 2, -2, -2);
    if (!picture.isEmpty())
        m_Strip.DrawCell(painter, picture.topLeft() + offset, index);
}
