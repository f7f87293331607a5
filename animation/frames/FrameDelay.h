// Frame > Delay... on the document: what the dialog opens with, and the change of the delays
// and interlace flags of the selected frames or of all frames as one undoable step.
#pragma once

#include "platform/WinTypes.h"

class CVantoraDoc;
class IFramesListView;

struct SFramesDelay {
    int delay = -1;         // the frames' common delay; -1 when they differ
    BOOL interlace = FALSE; // the frames' common flag; FALSE when they differ
    BOOL hasSelection = FALSE;
};

// Over the selected frames (in selection order), or every frame without a selection. The view
// may be null.
SFramesDelay GetFramesDelay(const CVantoraDoc& doc, IFramesListView* view);

// Gives every frame (allFrames) or every selected frame the delay (0..32767, 1/100 s) and the
// interlace flag, with
// one CModifyDelayCmd; the document is marked modified and the frames list repainted. FALSE,
// nothing done, when there is no frame to change.
BOOL SetFramesDelay(CVantoraDoc& doc, IFramesListView* view, BOOL allFrames, int delay,
                    BOOL interlace);
