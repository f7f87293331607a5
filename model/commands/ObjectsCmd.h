// CObjectsCmd: undoes a change of which items a frame holds (add, delete, duplicate, paste, cut,
// combine) by exchanging the frame's item list and selection with a saved snapshot. The
// drawables are never copied: Undo and Redo swap the same items back and forth.
#pragma once

#include "model/object/ObjItemList.h"
#include "model/undo/UndoCmd.h"

class CAnimFrame;

// What the change was; selects the menu text.
enum EObjectsCmdKind : int {
    kAddImageObject = 0,
    kDuplicateObjects = 1,
    kDeleteObjects = 2,
    kCombineObjects = 3,
    kMakeFrameSingleObject = 4,
    kPaste = 5,
    kDelete = 6,
    kCut = 7,
    kAddText = 8,
    kAddSymbol = 9,
    kAddButton = 10,
    kAddShape = 11,
    kAddPolygon = 12,
    kAddLine = 13,
    kAddCurve = 14,
};

class CObjectsCmd : public CUndoCmd {
public:
    // Takes a reference to the frame and sets the kind's Undo text; both snapshots start empty.
    CObjectsCmd(CAnimFrame* frame, int kind);
    ~CObjectsCmd() override;

    // The frame's items and selection change places with the saved ones; views told with
    // hint 2 and the frame.
    void Undo() override;
    void Redo() override;

    // Takes the snapshot before the change: a copy of the frame's item list and every item of
    // it that is selected.
    void SaveFrameState();

    CAnimFrame* GetFrame() const { return m_pFrame; }
    CAnimFrame* GetEditedFrame() const override { return m_pFrame; }
    int GetKind() const { return m_nKind; }

    CObjItemList m_SavedItems;
    CObjItemList m_SavedSelection;

private:
    void SetText(bool undo);

    CAnimFrame* m_pFrame = nullptr; // one counted reference
    int m_nKind;
};
