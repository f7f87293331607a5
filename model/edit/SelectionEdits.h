// Edits of the selected objects of a frame that move them or change their solid colours: the
// arrow keys, the start of a drag that moves the selection, and the colour picks of the paint
// toolbar. Each is one undo command.
#pragma once

#include "platform/WinTypes.h"

class CAnimFrame;
class CVantoraDoc;

// Moves the selected items and their outlines by the step with one "Move Object(s)" command;
// views told with hint 2 and the frame. Nothing without a selection.
void MoveSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, POINT step);
// Pushes a "Move Object(s)" command holding where the selected items stand now, before a drag
// moves them; the modified flag set. Nothing without a selection.
void RecordSelectionMove(CVantoraDoc& doc, CAnimFrame& frame);

// The selected vector objects filled with a solid colour other than `colour` get that fill,
// with one command, and are rendered again; views told with hint 3 and the frame. False, with
// nothing pushed, when no selected object qualifies.
bool PickFillColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour);
// The same for the selected vector objects stroked with a solid colour.
bool PickStrokeColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour);
