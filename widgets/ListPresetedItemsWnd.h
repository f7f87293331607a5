// CListPresetedItemsWnd: a scrolling grid of picture cells (preset shapes or symbols). It lays
// the cells out in as many columns as fit, centres the grid, raises the hovered cell, sinks the
// selected one, and reports a click on a new cell to the first ancestor that receives messages
// as WM_PRESET_SHAPE_PICKED (wParam the grid's id, lParam the cell index).
#pragma once

#include "widgets/GalleryStrips.h"

#include <QAbstractScrollArea>

class CListPresetedItemsWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    CListPresetedItemsWnd(int count, int cellWidth, int cellHeight, int id,
                          QWidget* parent = nullptr);

    int GetDlgCtrlID() const { return m_nID; }
    int GetCount() const { return m_nCount; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetLeftMargin() const { return m_nLeftMargin; }
    int GetTopMargin() const { return m_nTopMargin; }
    int GetHovered() const { return m_nHovered; }
    int GetSelected() const { return m_nSelected; }
    // Selects a cell (or none with -1) without reporting it and scrolls it into view.
    void SetSelected(int index);

    // Columns, margins and rows for the viewport's size, and the scroll range.
    void RecalcLayout();
    // The cell under a viewport point: -1 outside the columns and rows; the margins left of and
    // above the grid count as column 0 and row 0. An index past the last item is returned as it
    // is (a click there selects nothing).
    int HitTest(QPoint point) const;
    // Cell rectangle in grid (content) coordinates.
    QRect CellRect(int index) const;
    // Scrolls so that the cell lies wholly in view.
    void EnsureVisible(int index);

protected:
    // Draws the picture of one cell; offset (1, 1) for the selected cell.
    virtual void DrawCell(QPainter& painter, const QRect& cell, int index, QPoint offset) const;
    // The tooltip of a cell; empty for none.
    virtual QString CellTip(int index) const;

    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void InvalidateCell(int index);
    int ScrollY() const;

    int m_nCount;
    int m_nColumns = 1;
    int m_nRows = 0;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nRightMargin = 0;
    int m_nBottomMargin = 0;
    int m_nHovered = -1;
    int m_nSelected = -1;
    int m_nID;
};

// The 18 preset shapes in 44 x 33 cells, from the shared 32 x 20 shape strip (built by the first
// such grid); tooltips name the shapes.
class CListPresetedShapesWnd : public CListPresetedItemsWnd {
    Q_OBJECT
public:
    explicit CListPresetedShapesWnd(int id, QWidget* parent = nullptr);

protected:
    CListPresetedShapesWnd(int count, int cellWidth, int cellHeight, int id, QWidget* parent);
    void DrawCell(QPainter& painter, const QRect& cell, int index, QPoint offset) const override;
    QString CellTip(int index) const override;
};

// The first 15 preset shapes (Rectangle ... Pentagon) in 105 x 36 cells: the picture at the left
// and the shape's name beside it.
class CListPresetedBkgndShapesWnd : public CListPresetedShapesWnd {
    Q_OBJECT
public:
    explicit CListPresetedBkgndShapesWnd(int id, QWidget* parent = nullptr);

protected:
    void DrawCell(QPainter& painter, const QRect& cell, int index, QPoint offset) const override;
};

// The 223 symbols of one symbol font in 24 x 24 cells (font 1 for id 1098, else font 2), from a
// strip of its own rendered the first time the grid shows.
class CListPresetedSymbolsWnd : public CListPresetedItemsWnd {
    Q_OBJECT
public:
    explicit CListPresetedSymbolsWnd(int id, QWidget* parent = nullptr);

    bool HasStrip() const { return m_Strip.HasImage(); }

protected:
    void DrawCell(QPainter& painter, const QRect& cell, int index, QPoint offset) const override;
    void showEvent(QShowEvent* event) override;

private:
    CShownStrip m_Strip;
};
