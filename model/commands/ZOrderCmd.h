// CZOrderCmd: undoes a change of the stacking order of a frame's items by exchanging the item
// list with a saved order. The selection is not touched.
#pragma once

#include "model/object/ObjItemList.h"
#include "model/undo/UndoCmd.h"

class CAnimFrame;

enum EZOrderCmdKind : int {
    kMoveToFront = 0,
    kMoveToBack = 1,
    kMoveForward = 2,
    kMoveBackward = 3,
};

class CZOrderCmd : public CUndoCmd {
public:
    // Takes a reference to the frame and sets the kind's Undo text.
    CZOrderCmd(CAnimFrame* frame, int kind);
    ~CZOrderCmd() override;

    // The saved order becomes a copy of the list (the frame's order before the move).
    void SaveOrder(const CObjItemList& order);

    // The frame's item list and the saved order change places; views refreshed (hint 3).
    void Undo() override;
    void Redo() override;

    CAnimFrame* GetFrame() const { return m_pFrame; }
    CAnimFrame* GetEditedFrame() const override { return m_pFrame; }

private:
    void SetText(bool undo);

    CAnimFrame* m_pFrame = nullptr; // one counted reference
    CObjItemList m_SavedOrder;
    int m_nKind;
};
