// CSolidFilledWnd: the "Solid Color" page of the fill and stroke bars: a grid of 228 preset
// colours (12 greys and the 216 web colours) and a colour button with "More..." for any other.
// A picked colour goes to the owning bar as WM_SOLID_COLOR_CHANGED.
#pragma once

#include "properties/RegularBarWnd.h"

#include <array>

class CXColorButton;
class QLabel;

class CSolidFilledWnd : public CRegularBarWnd {
    Q_OBJECT
public:
    static constexpr int kColumns = 19;
    static constexpr int kRows = 12;
    static constexpr int kCellSize = 10;
    static constexpr QPoint kGridOrigin{250, 7};

    explicit CSolidFilledWnd(QWidget* parent = nullptr, int id = 0);

    // Cell (column, row) of the palette, stored row by row.
    static COLORREF PaletteColor(int column, int row);

    CXColorButton* GetColorButton() const { return m_pColorButton; }
    // The hovered cell's index (row x 19 + column), -1 for none.
    int GetHoveredCell() const { return m_nHover; }
    // The readout of the hovered colour: "Red:#RR", "Green:#GG", "Blue:#BB"; empty when no cell
    // is hovered.
    QStringList GetHoverLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The cell under the point, -1 outside the grid.
    int CellAt(QPoint point) const;
    void SetHover(int cell);
    // The readout and the grid.
    QRect HoverArea() const;
    void SendColor(COLORREF color);

    CXColorButton* m_pColorButton;
    QLabel* m_pLabel;
    std::array<COLORREF, kColumns * kRows> m_Palette{};
    int m_nHover = -1;
};
