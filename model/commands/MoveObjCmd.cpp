/*
 * Swaps each item's position with the one in its entry, so the same pass undoes and redoes the
 * move.
 */
#include "model/commands/MoveObjCmd.h"

#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"
#include "model/undo/UndoRefresh.h"

CMoveObjCmd::CMoveObjCmd(std::string action)
    : CUndoCmd("Undo " + action), m_strAction(std::move(action)) {}

CMoveObjCmd::~CMoveObjCmd() {
    for (auto& [item, position] : m_Entries)
        SafeRelease(item);
}

void CMoveObjCmd::AddItem(CObjItem* item, POINT position) {
    if (item)
        m_Entries.emplace_back(SafeAddRef(item), position);
}

void CMoveObjCmd::Exchange() {
    for (auto& [item, position] : m_Entries) {
        const POINT current{item->m_nX, item->m_nY};
        MoveItemTo(*item, position.x, position.y);
        // The binding is a reference, so this updates the entry itself: an item at (30, 5) with
        // (10, 5) saved moves to (10, 5) and leaves (30, 5) for Redo.
        position = current;
    }
    RefreshDocViews();
}

void CMoveObjCmd::Undo() {
    Exchange();
    SetName("Redo " + m_strAction);
}

void CMoveObjCmd::Redo() {
    Exchange();
    SetName("Undo " + m_strAction);
}
