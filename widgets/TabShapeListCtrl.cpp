/*
 * Holds up to three picker grids on tabs and keeps one selection across them. A pick comes in
 * through deliver, which clears the other grids and sends the item's code upwards, while
 * SelectItem goes the other way, from a code to a grid. Slot n of m_pGrids belongs to grid id 1097
 * + n and stays null without its font, so it is tested before use.
 */
#include "widgets/TabShapeListCtrl.h"

#include "model/gallery/PickerItems.h"
#include "model/text/SymbolFonts.h"
#include "widgets/ListPresetedItemsWnd.h"

CTabShapeListCtrl::CTabShapeListCtrl(QWidget* parent, int id) : QTabWidget(parent), m_nID(id) {
    setObjectName(QString::number(id));
    setMovable(false);
    m_pGrids[0] = new CListPresetedShapesWnd(1097, this);
    addTab(m_pGrids[0], QStringLiteral("Shapes"));
    const SymbolFontSlots& fonts = AppSymbolFonts();
    if (fonts[0]) {
        m_pGrids[1] = new CListPresetedSymbolsWnd(1098, this);
        addTab(m_pGrids[1], QStringLiteral("Symbols 1"));
    }
    if (fonts[1]) {
        m_pGrids[2] = new CListPresetedSymbolsWnd(1099, this);
        addTab(m_pGrids[2], QStringLiteral("Symbols 2"));
    }
}

CListPresetedItemsWnd* CTabShapeListCtrl::GetGrid(int gridId) const {
    return gridId >= 1097 && gridId <= 1099 ? m_pGrids[gridId - 1097] : nullptr;
}

LRESULT CTabShapeListCtrl::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PRESET_SHAPE_PICKED)
        return 0;
    const int gridId = int(wParam);
    for (CListPresetedItemsWnd* grid : m_pGrids)
        if (grid && grid->GetDlgCtrlID() != gridId)
            grid->SetSelected(-1);
    const int code = CodeOfGridPick(gridId, int(lParam));
    if (code >= 0)
        SendToParentTarget(this, WM_PRESET_SHAPE_PICKED, 0, LPARAM(code));
    return 0;
}

void CTabShapeListCtrl::SelectItem(int code) {
    int page = 0;
    int index = code;
    // The higher limit is tested first because its codes pass the lower one too: 2085 gives page
    // 2, index 5, and 1060 gives page 1, index 4.
    if (code >= 2047)
        page = 2, index = code - kSymbolPage2First;
    else if (code >= 1023)
        page = 1, index = code - kSymbolPage1First;
    for (int i = 0; i < 3; ++i)
        if (m_pGrids[i] && i != page)
            m_pGrids[i]->SetSelected(-1);
    // Comes after the clearing, so a code whose grid is missing leaves nothing selected.
    CListPresetedItemsWnd* grid = m_pGrids[page];
    if (!grid)
        return;
    grid->SetSelected(index);
    grid->viewport()->update();
    // Goes by widget, not by index: without the first symbol font, slot 2 sits on tab 1.
    if (currentWidget() != grid)
        setCurrentWidget(grid);
    grid->EnsureVisible(index);
}
