/*
 * Swaps a frame's item list with a saved order, so that Redo can simply run Undo again and then
 * correct the text. SaveOrder has to come before the first Undo, which would otherwise give the
 * frame an empty list.
 */
#include "model/commands/ZOrderCmd.h"

#include "model/frame/AnimFrame.h"
#include "model/undo/UndoRefresh.h"

namespace {

// Indexed by the kind, so the order has to match EZOrderCmdKind.
const char* const kActions[] = {"Move to Front", "Move to Back", "Move Forward", "Move Backward"};

} // namespace

CZOrderCmd::CZOrderCmd(CAnimFrame* frame, int kind) : m_pFrame(SafeAddRef(frame)), m_nKind(kind) {
    SetText(true);
}

CZOrderCmd::~CZOrderCmd() {
    m_SavedOrder.ReleaseAll();
    SafeRelease(m_pFrame);
}

void CZOrderCmd::SetText(bool undo) {
    if (m_nKind < 0 || m_nKind > kMoveBackward) {
        SetName({});
        return;
    }
    SetName(std::string(undo ? "Undo " : "Redo ") + kActions[m_nKind]);
}

void CZOrderCmd::SaveOrder(const CObjItemList& order) {
    m_SavedOrder.Copy(order);
}

void CZOrderCmd::Undo() {
    if (m_pFrame) {
        CObjItemList current;
        current.Copy(m_pFrame->m_ObjList);
        m_pFrame->m_ObjList.Copy(m_SavedOrder);
        m_SavedOrder.Copy(current);
    }
    RefreshDocViews();
    SetText(false);
}

void CZOrderCmd::Redo() {
    Undo();
    SetText(true);
}
