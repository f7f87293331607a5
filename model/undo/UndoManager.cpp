#include "model/undo/UndoManager.h"

#include "model/app/VantoraApp.h"
#include "model/undo/UndoCmd.h"

#include <string_view>

CUndoManager::~CUndoManager() {
    Clear();
}

void CUndoManager::DeleteAll(std::list<CUndoCmd*>& list) {
    // Taken off the list first: a command's destructor may release records whose destructors
    // run arbitrary code, and nothing must find a deleted command listed.
    std::list<CUndoCmd*> old;
    old.swap(list);
    for (CUndoCmd* command : old)
        delete command;
}

void CUndoManager::AddCommand(CUndoCmd* command) {
    if (!command)
        return;
    // A new edit ends the redo history: its snapshots describe a state that no longer follows
    // the current one, and redoing them would throw the new edit away.
    DeleteAll(m_RedoList);
    const int limit = AfxGetApp()->m_nUndoMaxTimes;
    if (!m_UndoList.empty() && GetUndoCount() > limit) {
        CUndoCmd* oldest = m_UndoList.front();
        m_UndoList.pop_front();
        delete oldest;
    }
    m_UndoList.push_back(command);
}

void CUndoManager::Undo() {
    if (m_UndoList.empty())
        return;
    CUndoCmd* command = m_UndoList.back();
    m_UndoList.pop_back();
    m_RedoList.push_back(command);
    command->Undo();
}

void CUndoManager::Redo() {
    if (m_RedoList.empty())
        return;
    CUndoCmd* command = m_RedoList.back();
    m_RedoList.pop_back();
    m_UndoList.push_back(command);
    command->Redo();
}

CUndoCmd* CUndoManager::GetUndoCmd() const {
    return m_UndoList.empty() ? nullptr : m_UndoList.back();
}

CUndoCmd* CUndoManager::GetRedoCmd() const {
    return m_RedoList.empty() ? nullptr : m_RedoList.back();
}

void CUndoManager::Clear() {
    DeleteAll(m_UndoList);
    DeleteAll(m_RedoList);
}

namespace {

// `word` is the item's own ("Undo", "Redo"); a step's name begins with it.
SEditMenuState MenuState(const CUndoCmd* command, const char* none, std::string_view word) {
    SEditMenuState state;
    state.text = command ? command->GetName() : none;
    state.menuText = command && state.text.starts_with(word) ? "&" + state.text : state.text;
    state.enabled = command && AfxGetApp()->m_nMainTabMode == 0;
    return state;
}

} // namespace

SEditMenuState CUndoManager::GetUndoMenuState() const {
    return MenuState(GetUndoCmd(), "Can't &Undo", "Undo");
}

SEditMenuState CUndoManager::GetRedoMenuState() const {
    return MenuState(GetRedoCmd(), "Can't &Redo", "Redo");
}
