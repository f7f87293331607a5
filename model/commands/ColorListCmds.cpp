/*
 * Undo and Redo run the same swap and differ only in the text they set, so they must alternate.
 */
#include "model/commands/ColorListCmds.h"

#include "model/commands/PropertyCmd.h"
#include "model/paint/RenderPaint.h"
#include "model/undo/UndoRefresh.h"

#include <string>

CModifyColorListCmd::CModifyColorListCmd(int which, const char* action)
    : CUndoCmd(std::string("Undo ") + action), m_nWhich(which), m_pAction(action) {}

CModifyColorListCmd::~CModifyColorListCmd() {
    for (auto& [item, colour] : m_Entries)
        SafeRelease(item);
}

void CModifyColorListCmd::AddItem(CObjItem* item, COLORREF colour) {
    if (item)
        m_Entries.emplace_back(SafeAddRef(item), colour);
}

void CModifyColorListCmd::Exchange() {
    for (auto& [item, colour] : m_Entries) {
        RenderPaint* paint = PaintOf(*item, m_nWhich);
        // An item without this paint is skipped and its entry keeps its colour.
        if (!paint)
            continue;
        std::swap(paint->m_crColor, colour);
        RenderItem(item);
    }
    RefreshDocViews();
}

void CModifyColorListCmd::Undo() {
    Exchange();
    SetName(std::string("Redo ") + m_pAction);
}

void CModifyColorListCmd::Redo() {
    Exchange();
    SetName(std::string("Undo ") + m_pAction);
}
