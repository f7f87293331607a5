// CReverseFramesCmd: undoes reversing the frame order, of all frames or of the selected ones
// among their own places. Reversal is its own inverse: Undo and Redo do the same.
#pragma once

#include "model/commands/FrameArray.h"
#include "model/undo/UndoCmd.h"

class CReverseFramesCmd : public CUndoCmd {
public:
    CReverseFramesCmd();

    // Appends a frame that was reversed with the selection, with a reference; without any, the
    // command reverses all frames.
    void AddFrame(CAnimFrame* frame);

    // Reverses the frames again (the selection becomes the command's frames when it has
    // some); every view but the editing view is told with hint 1 and its current frame.
    void Undo() override;
    void Redo() override;

    const CFrameArray& GetFrames() const { return m_Frames; }

private:
    CFrameArray m_Frames;
};
