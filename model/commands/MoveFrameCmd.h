// CMoveFrameCmd: undoes moving the selected frames (to the first or last place, one place back
// or forward) by exchanging the document's frame array with a saved one. The frames list's
// selection stays as it is.
#pragma once

#include "model/commands/FrameArray.h"
#include "model/undo/UndoCmd.h"

enum EMoveFrameCmdKind : int {
    kMoveToFirstFrame = 0,
    kMoveToLastFrame = 1,
    kMoveToPreviousFrame = 2,
    kMoveToNextFrame = 3,
};

class CMoveFrameCmd : public CUndoCmd {
public:
    // Empty array and the kind's Undo text (none for another kind).
    explicit CMoveFrameCmd(int kind);

    // Appends the frame to the saved array with a reference: the creator saves the document's
    // order before it moves frames.
    void AddSavedFrame(CAnimFrame* frame);

    // The document's frames and the saved ones change places; every view but the editing view
    // is told with hint 1 and the editing view's current frame.
    void Undo() override;
    void Redo() override;

private:
    void SetText(bool undo);

    CFrameArray m_SavedFrames;
    int m_nKind;
};
