// CMoveObjCmd: one step that moved several objects (a drag of the selection, an arrow key). Each
// entry holds its item by counted reference with the position it had; Undo and Redo exchange
// the saved and current positions, moving each outline with its item.
#pragma once

#include "model/undo/UndoCmd.h"
#include "platform/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

class CObjItem;

class CMoveObjCmd : public CUndoCmd {
public:
    // The action words, e.g. "Move Object(s)"; the text is "Undo <action>".
    explicit CMoveObjCmd(std::string action);
    // Releases every item.
    ~CMoveObjCmd() override;

    // Appends the item (a reference added) with its position before the move.
    void AddItem(CObjItem* item, POINT position);

    // Every item and its entry exchange positions; the outline moves by the difference
    // (computed in 64 bits); the views are updated with hint 3. "Redo <action>" after Undo,
    // "Undo <action>" after Redo.
    void Undo() override;
    void Redo() override;

    const std::vector<std::pair<CObjItem*, POINT>>& GetEntries() const { return m_Entries; }
    std::vector<CObjItem*> GetEditedItems() const override { return ItemsOfEntries(m_Entries); }

private:
    void Exchange();

    std::string m_strAction;
    std::vector<std::pair<CObjItem*, POINT>> m_Entries; // one counted reference each
};
