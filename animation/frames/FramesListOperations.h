// The frame commands of the frames list, carried out on the document: add a blank frame,
// duplicate, delete, reverse and move the selected frames. Each one pushes its undo command,
// marks the document modified and updates the views; the frames selection is the view's.
#pragma once

#include "platform/WinTypes.h"

class CAnimFrame;
class CVantoraDoc;
class IFramesListView;

// A new empty frame behind the editing view's current frame (first when that frame is not in
// the document) becomes the only selected frame. Returns the new frame; null, nothing changed,
// when the document may hold no more frames (reported).
CAnimFrame* AddBlankFrame(CVantoraDoc& doc, IFramesListView& view);

// Copies of the selected frames go behind the selected frame that stands last, in the order of
// their originals, and become the selection in the order they were made. FALSE without a
// selection, and when a copy cannot be made ("Out of Memory!" is reported) or the copies would
// pass a limit of the document (reported); then nothing changes.
BOOL DuplicateSelectedFrames(CVantoraDoc& doc, IFramesListView& view);

// Removes the selected frames (without asking); the frame now at the place of the last removed
// one is selected, or a new empty frame when none is left. FALSE without a selection.
BOOL DeleteSelectedFrames(CVantoraDoc& doc, IFramesListView& view);

// Reverses the selected frames among their own places, or every frame.
void ReverseFrameOrder(CVantoraDoc& doc, IFramesListView& view, BOOL selectedOnly);

// Moves the selected frames to the first or last place, or one place back or forward (an
// EMoveFrameCmdKind). FALSE, nothing done, when CanMoveSelectedFrames says no.
BOOL MoveSelectedFramesTo(CVantoraDoc& doc, IFramesListView& view, int kind);
// There is a selection and it does not hold the frame at the end it moves towards (the first
// frame for first and previous, the last one for last and next).
BOOL CanMoveSelectedFrames(const CVantoraDoc& doc, IFramesListView& view, int kind);

// Drops from the selection every frame that is no longer in the document (after a new banner
// or an open, say); TRUE when one was dropped.
BOOL DropFramesNotInDocument(const CVantoraDoc& doc, IFramesListView& view);
