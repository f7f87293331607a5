// CUndoManager: the document's two command stacks. Undo takes the newest command of the undo
// list back and moves it to the redo list; Redo does the reverse. The undo list keeps at most
// the application's m_nUndoMaxTimes + 1 commands, dropping the oldest.
#pragma once

#include <list>
#include <string>

class CUndoCmd;

// What the Edit menu shows for Undo or Redo.
struct SEditMenuState {
    bool enabled = false;
    // The newest step's name ("Undo Add Shape"), or "Can't &Undo" / "Can't &Redo" without one.
    std::string text;
    // The item's caption with its key letter: "&Undo Add Shape", "Can't &Undo".
    std::string menuText;
};

class CUndoManager {
public:
    CUndoManager() = default;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;
    // Deletes whatever is still listed.
    virtual ~CUndoManager();

    // Takes ownership of the command and appends it to the undo list. Every command of the redo
    // list is deleted first, and the oldest undo command when the list holds more than
    // m_nUndoMaxTimes. Null is ignored.
    void AddCommand(CUndoCmd* command);
    // Moves the newest undo command to the redo list, then runs its Undo; nothing when empty.
    void Undo();
    // Moves the newest redo command to the undo list, then runs its Redo; nothing when empty.
    void Redo();
    // The newest command of each list, or null.
    CUndoCmd* GetUndoCmd() const;
    CUndoCmd* GetRedoCmd() const;
    // Deletes every command, the undo list's oldest first, then the redo list's.
    void Clear();

    int GetUndoCount() const { return static_cast<int>(m_UndoList.size()); }
    int GetRedoCount() const { return static_cast<int>(m_RedoList.size()); }

    // The Undo and Redo menu items: the newest command's text, or "Can't &Undo" / "Can't &Redo";
    // enabled only with a command and on the Compose tab. The caption keeps the item's key
    // letter with a step's name as without one.
    SEditMenuState GetUndoMenuState() const;
    SEditMenuState GetRedoMenuState() const;

private:
    static void DeleteAll(std::list<CUndoCmd*>& list);

    std::list<CUndoCmd*> m_UndoList; // oldest first
    std::list<CUndoCmd*> m_RedoList; // newest last
};
