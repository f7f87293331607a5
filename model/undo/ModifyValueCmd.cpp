/*
 * One swap serves both directions: with 5 in the field and 3 saved, a run leaves 3 and 5, and the
 * next run restores them.
 */
#include "model/undo/ModifyValueCmd.h"

#include "model/object/ObjItem.h"
#include "model/undo/UndoRefresh.h"

CModifyValueCmd::CModifyValueCmd(CObjItem* target, int32_t savedValue, std::string name)
    : CUndoCmd(std::move(name)), m_pTarget(SafeAddRef(target)), m_nSavedValue(savedValue) {}

CModifyValueCmd::~CModifyValueCmd() {
    SafeRelease(m_pTarget);
}

void CModifyValueCmd::Undo() {
    const int32_t current = GetValue();
    SetValue(&m_nSavedValue);
    m_nSavedValue = current;
}

void CModifyValueCmd::Redo() {
    Undo();
}

void CModifyValueCmd::UndoAndRender() {
    // Qualified, so an override of Undo that calls this method does not recurse.
    CModifyValueCmd::Undo();
    RenderItem(m_pTarget);
    RefreshDocViews();
}
