// CTabShapeListCtrl: the shape list of the fixed-shape General bar: tabs "Shapes", "Symbols 1"
// and "Symbols 2" (a symbol tab only while its symbol font exists) with the grids 1097, 1098 and
// 1099. A pick in a grid clears the other grids' selections and goes on to the first ancestor
// that receives messages as WM_PRESET_SHAPE_PICKED (wParam 0, lParam the item's code: the shape
// kind, 1056 + index or 2080 + index).
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QTabWidget>

class CListPresetedItemsWnd;

class CTabShapeListCtrl : public QTabWidget, public CMessageTarget {
    Q_OBJECT
public:
    explicit CTabShapeListCtrl(QWidget* parent = nullptr, int id = 1024);

    int GetDlgCtrlID() const { return m_nID; }
    // Shows the item of the code selected on its tab, without reporting it: 2047 and above a
    // symbol of font 2 (code - 2080), 1023 and above one of font 1 (code - 1056), below a shape.
    void SelectItem(int code);
    // The grid of id 1097, 1098 or 1099; null when it was not made.
    CListPresetedItemsWnd* GetGrid(int gridId) const;

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    int m_nID;
    CListPresetedItemsWnd* m_pGrids[3] = {};
};
