// CAddFramesCmd: undoes the frames an effect built: the document's frames and the frames list's
// selection, the items of every frame (an effect between frames adds object copies to existing
// frames) and the delay of the frame the effect started from.
#pragma once

#include "model/commands/FramePairList.h"
#include "model/commands/FramesCmd.h"
#include "platform/WinTypes.h"

class CAddFramesCmd : public CFramesCmd {
public:
    // Takes a reference to the source frame (may be null) and keeps its delay before the change.
    CAddFramesCmd(CAnimFrame* sourceFrame, WORD savedDelay);
    ~CAddFramesCmd() override;

    // Remembers the items the frame holds before the change.
    void AddFrameObjects(CAnimFrame* frame);

    // Frames, selection and every frame's items change places with the saved ones, and the
    // source frame's delay with the saved delay; views told with hint 1.
    void Undo() override;
    void Redo() override;

    WORD GetSavedDelay() const { return m_wSavedDelay; }

private:
    CAnimFrame* m_pSourceFrame = nullptr; // one counted reference
    WORD m_wSavedDelay;
    CFramePairList m_SavedPairs;
};
