// The colour commands of the paint toolbar's colour picks: one step that changed the solid fill
// or stroke colour of several selected objects. Each entry holds its item by counted reference
// with the colour it had; Undo gives every item its own colour back and renders it again.
#pragma once

#include "model/undo/UndoCmd.h"
#include "platform/WinTypes.h"

#include <utility>
#include <vector>

class CObjItem;

class CModifyColorListCmd : public CUndoCmd {
public:
    // Releases every item.
    ~CModifyColorListCmd() override;

    // Appends the item (a reference added) with its colour before the edit.
    void AddItem(CObjItem* item, COLORREF colour);

    // For every entry in order: the saved colour and the paint's colour change places and the
    // item is rendered again; then the views are updated and the text names the other action.
    void Undo() override;
    void Redo() override;

    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    std::vector<CObjItem*> GetEditedItems() const override { return ItemsOfEntries(m_Entries); }

protected:
    // which: 0 the fill paint, 1 the stroke paint.
    CModifyColorListCmd(int which, const char* action);

private:
    void Exchange();

    std::vector<std::pair<CObjItem*, COLORREF>> m_Entries; // one counted reference each
    int m_nWhich;
    const char* m_pAction;
};

// "Undo Modify Fill Color": the fill paints' colours.
class CModifyFilledColorCmd : public CModifyColorListCmd {
public:
    CModifyFilledColorCmd() : CModifyColorListCmd(0, "Modify Fill Color") {}
};

// "Undo Modify Stroke Color": the stroke paints' colours.
class CModifyStrokenColorCmd : public CModifyColorListCmd {
public:
    CModifyStrokenColorCmd() : CModifyColorListCmd(1, "Modify Stroke Color") {}
};
