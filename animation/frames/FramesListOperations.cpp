/*
 * Carries out the frames list's commands on the document's frame order and the view's selection.
 * The commands that change the order record what undo needs while the old state still stands,
 * change the order, then Push the command and update the views; all but the reversal first check
 * that the change is possible. Selection order can differ from document order, so SelectedIndexes
 * supplies sorted positions where places matter. DropFramesNotInDocument touches the selection
 * alone and records no undo step.
 */
#include "animation/frames/FramesListOperations.h"

#include "animation/import/DocFrameOperations.h"
#include "model/commands/FrameArray.h"
#include "model/commands/FramesCmd.h"
#include "model/commands/MoveFrameCmd.h"
#include "model/commands/ReverseFramesCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"
#include "model/limits/DocLimitChecks.h"
#include "platform/Hooks.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// A frames command that restores the document's order and the selection as they are now.
std::unique_ptr<CFramesCmd> SnapshotCommand(CVantoraDoc& doc, IFramesListView& view, int kind) {
    auto command = std::make_unique<CFramesCmd>(kind);
    for (CAnimFrame* frame : doc.GetFrames())
        command->AddSavedFrame(frame);
    for (CAnimFrame* frame : view.GetSelection())
        command->AddFrame(frame);
    return command;
}

void Push(CVantoraDoc& doc, CUndoCmd* command) {
    doc.m_UndoManager.AddCommand(command);
    doc.SetModifiedFlag(TRUE);
}

// Container indexes of the selected frames that are in the document, lowest first.
std::vector<int> SelectedIndexes(const CVantoraDoc& doc, IFramesListView& view) {
    std::vector<int> indexes;
    for (CAnimFrame* frame : view.GetSelection()) {
        const int i = doc.FindFrame(frame);
        if (i >= 0)
            indexes.push_back(i);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace

CAnimFrame* AddBlankFrame(CVantoraDoc& doc, IFramesListView& view) {
    CFrameArray added;
    added.Add(new CAnimFrame);
    CAnimFrame* frame = added.GetFrames().front();
    if (!CanAddFrames(doc, added.GetFrames()))
        return nullptr;
    // Taken before the insert and ClearSelection; later, the command would save the new order and
    // an empty or new selection.
    std::unique_ptr<CFramesCmd> command = SnapshotCommand(doc, view, kAddFrame);
    // A frame that is not found gives -1, which makes the insert position 0.
    const int current = doc.FindFrame(doc.GetEditViewFrame());
    doc.InsertFrameAt(current + 1, frame);
    view.ClearSelection();
    view.SelectFrame(frame);
    Push(doc, command.release());
    doc.UpdateAllViews(nullptr, kHintFrames, frame);
    return frame;
}

BOOL DuplicateSelectedFrames(CVantoraDoc& doc, IFramesListView& view) {
    const std::vector<int> indexes = SelectedIndexes(doc, view);
    if (indexes.empty())
        return FALSE;
    // Copies in selection order, each paired with its original's place.
    CFrameArray copies;
    std::vector<std::pair<int, CAnimFrame*>> byPlace;
    try {
        for (CAnimFrame* original : view.GetSelection()) {
            const int place = doc.FindFrame(original);
            if (place < 0)
                continue;
            CAnimFrame* copy = original->Duplicate();
            copies.Add(copy);
            byPlace.emplace_back(place, copy);
        }
    } catch (const std::bad_alloc&) {
        // Neither the document nor the selection has changed yet, so dropping the copies made so
        // far is all the clean-up needed.
        copies.ReleaseAll();
        AfxMessageBox("Out of Memory!", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The copies are checked as one batch before the first insert, so they go in together or not
    // at all.
    if (!CanAddFrames(doc, copies.GetFrames()))
        return FALSE;
    std::unique_ptr<CFramesCmd> command = SnapshotCommand(doc, view, kDuplicateFrame);
    view.ClearSelection();
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // With frame 3 selected first and frame 1 second, at starts at 3: the copy of 1 lands at 4 and
    // the copy of 3 at 5. The loop over copies then selects the copy of 3 first, as it was made
    // first.
    int at = indexes.back();
    for (const auto& [place, copy] : byPlace)
        doc.InsertFrameAt(++at, copy);
    for (CAnimFrame* copy : copies.GetFrames())
        view.SelectFrame(copy);
    Push(doc, command.release());
    doc.UpdateAllViews(nullptr, kHintFrames, view.GetSelection().GetTail());
    return TRUE;
}

BOOL DeleteSelectedFrames(CVantoraDoc& doc, IFramesListView& view) {
    const std::vector<int> indexes = SelectedIndexes(doc, view);
    if (indexes.empty())
        return FALSE;
    std::unique_ptr<CFramesCmd> command = SnapshotCommand(doc, view, kDeleteFrame);
    // Highest index first, since each removal shifts the frames behind it: removing 1 before 3
    // would make index 3 name the frame that stood at 4.
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        doc.RemoveFrameAt(*i);
    view.ClearSelection();
    int shown = indexes.back();
    // Without a frame here, the index computed below would be -1. The blank frame is not in the
    // command's saved order, which was taken before the removal.
    if (doc.GetFrameCount() == 0) {
        doc.AddFrame(new CAnimFrame);
        shown = 0;
    }
    // The index is that of the last removed frame, counted in the shortened list. Deleting 1 and 3
    // of six frames leaves old 0, 2, 4, 5, and index 3 selects old 5; with five frames the index
    // is capped at 2, which is old 4.
    CAnimFrame* frame = doc.GetFrame(std::min(shown, doc.GetFrameCount() - 1));
    view.SelectFrame(frame);
    Push(doc, command.release());
    doc.UpdateAllViews(nullptr, kHintFrames, frame);
    return TRUE;
}

void ReverseFrameOrder(CVantoraDoc& doc, IFramesListView& view, BOOL selectedOnly) {
    // No order is saved, unlike in the other commands: reversing the same places a second time
    // brings the first order back.
    auto command = std::make_unique<CReverseFramesCmd>();
    if (selectedOnly) {
        for (CAnimFrame* frame : view.GetSelection())
            command->AddFrame(frame);
        doc.ReverseSelectedFrames();
    } else {
        doc.ReverseFrames();
    }
    Push(doc, command.release());
    doc.UpdateAllViews(doc.GetEditView(), kHintFrames, doc.GetEditViewFrame());
}

BOOL CanMoveSelectedFrames(const CVantoraDoc& doc, IFramesListView& view, int kind) {
    const CAnimFrameList& selection = view.GetSelection();
    // The frame count is tested too because the cases below ask for frame 0 or the last frame, and
    // an empty document has neither.
    if (selection.IsEmpty() || doc.GetFrameCount() == 0)
        return FALSE;
    switch (kind) {
    case kMoveToFirstFrame:
    case kMoveToPreviousFrame:
        // One selected frame at the front blocks the whole group: with 0 and 4 selected, 4 does
        // not move either. This also keeps a step of one from going below index 0.
        return !selection.Contains(doc.GetFrame(0));
    case kMoveToLastFrame:
    case kMoveToNextFrame:
        return !selection.Contains(doc.GetFrame(doc.GetFrameCount() - 1));
    default:
        return FALSE;
    }
}

BOOL MoveSelectedFramesTo(CVantoraDoc& doc, IFramesListView& view, int kind) {
    if (!CanMoveSelectedFrames(doc, view, kind))
        return FALSE;
    const std::vector<int> indexes = SelectedIndexes(doc, view);
    // The check above can pass for a selection whose frames are not in the document; front() and
    // back() below need at least one index.
    if (indexes.empty())
        return FALSE;
    auto command = std::make_unique<CMoveFrameCmd>(kind);
    for (CAnimFrame* frame : doc.GetFrames())
        command->AddSavedFrame(frame);
    switch (kind) {
    case kMoveToFirstFrame:
        // The whole group shifts by the lowest index, so its gaps stay: 2 and 5 go to 0 and 3.
        MoveSelectedFrames(doc, view, indexes.front(), TRUE);
        break;
    case kMoveToLastFrame:
        // The shift is the distance from the last selected frame to the end: with 2 and 5 of eight
        // frames it is 2, giving 4 and 7.
        MoveSelectedFrames(doc, view, doc.GetFrameCount() - indexes.back() - 1, FALSE);
        break;
    case kMoveToPreviousFrame:
        MoveSelectedFrames(doc, view, 1, TRUE);
        break;
    // Just kMoveToNextFrame arrives here, as CanMoveSelectedFrames has refused unknown kinds.
    default:
        MoveSelectedFrames(doc, view, 1, FALSE);
        break;
    }
    Push(doc, command.release());
    doc.UpdateAllViews(doc.GetEditView(), kHintFrames, doc.GetEditViewFrame());
    return TRUE;
}

BOOL DropFramesNotInDocument(const CVantoraDoc& doc, IFramesListView& view) {
    CAnimFrameList& selection = view.GetSelection();
    BOOL dropped = FALSE;
    for (auto node = selection.begin(); node != selection.end();) {
        if (doc.FindFrame(*node) < 0) {
            // The loop goes on from the node RemoveAt returns; advancing here as well would skip a
            // frame.
            node = selection.RemoveAt(node);
            dropped = TRUE;
        } else {
            ++node;
        }
    }
    return dropped;
}
