// Edits of the selected objects of a frame that move them or change their solid colours: the
// arrow keys, a drag that moves the selection, and the colour picks of the paint toolbar. Each
// is one undo command.
#pragma once

#include "platform/WinTypes.h"

#include <memory>

class CAnimFrame;
class CMoveObjCmd;
class CVantoraDoc;

// Moves the selected items and their outlines by the step with one "Move Object(s)" command;
// views told with hint 2 and the frame. Nothing without a selection.
void MoveSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, POINT step);

// CSelectionMove: a drag that moves the selected items of a frame. The items and where they
// stand are kept when it starts; every step moves them with their outlines; the end records
// one "Move Object(s)" command holding the positions from before the drag, and a cancel puts
// the items back with no command.
class CSelectionMove {
public:
    // Keeps the frame's selected items, bottom to top, and their positions.
    explicit CSelectionMove(const CAnimFrame& frame);
    CSelectionMove(const CSelectionMove&) = delete;
    CSelectionMove& operator=(const CSelectionMove&) = delete;
    ~CSelectionMove();

    // Moves the kept items and their outlines by the step.
    void MoveBy(POINT step);
    // Every kept item is still an object of the frame.
    bool IsWithin(const CAnimFrame& frame) const;
    // Pushes the command and sets the modified flag; nothing when no item was kept. Ends the
    // move: later calls do nothing.
    void Finish(CVantoraDoc& doc);
    // Every kept item back where it stood, its outline with it; no command. Ends the move.
    void Restore();

private:
    std::unique_ptr<CMoveObjCmd> m_pCommand; // the kept items and positions; null once ended
};

// The selected vector objects filled with a solid colour other than `colour` get that fill,
// with one command, and are rendered again; views told with hint 3 and the frame. False, with
// nothing pushed, when no selected object qualifies.
bool PickFillColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour);
// The same for the selected vector objects stroked with a solid colour.
bool PickStrokeColour(CVantoraDoc& doc, CAnimFrame& frame, COLORREF colour);
