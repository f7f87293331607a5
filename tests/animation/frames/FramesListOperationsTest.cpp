/*
 * Runs the frames list commands on a document whose frames are known by single letters, and
 * compares frame order and selection as short strings. Each row of the case table gives a start
 * state, a command and the expected results; one parameterised test builds the frames, runs the
 * command, then undoes and redoes it. The remaining tests cover calls that must refuse or drop
 * something: no selection, a move towards an occupied end, a frame from elsewhere, a full
 * document. Frames have to be made before they are selected, because selecting looks letters up
 * among the frames made so far.
 */
#include "animation/frames/FramesListOperations.h"
#include "model/commands/MoveFrameCmd.h"
#include "model/document/DocTestUtil.h"
#include "model/limits/DocLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Frames are named by their delay: 'A' is delay 65. Copies keep the delay and show in lower
// case; frames without a known name show as '*'.
class FramesListOps : public DocFixture {
protected:
    // Each frame goes into the document and into originals. The second list is what later tells an
    // original from a copy that has the same delay.
    void MakeFrames(const std::string& names) {
        for (char c : names) {
            auto* frame = new CAnimFrame;
            frame->m_wDelay = WORD(c);
            doc.AddFrame(frame);
            originals.push_back(frame);
        }
    }
    // Searches originals and not the document, so a letter still finds its frame after a command
    // has removed it, and never finds a copy. An unknown letter gives null.
    CAnimFrame* Frame(char name) const {
        for (CAnimFrame* frame : originals)
            if (frame->m_wDelay == WORD(name))
                return frame;
        return nullptr;
    }
    std::string Name(const CAnimFrame* frame) const {
        // The pointer is tested before the delay. A duplicate of 'C' also has delay 67, and only
        // its absence from originals makes it show as 'c' (67 - 65 + 97 = 99).
        if (std::find(originals.begin(), originals.end(), frame) != originals.end())
            return std::string(1, char(frame->m_wDelay));
        if (frame->m_wDelay >= 'A' && frame->m_wDelay <= 'Z')
            return std::string(1, char(frame->m_wDelay - 'A' + 'a'));
        return "*";
    }
    std::string Names(const std::vector<CAnimFrame*>& frames) const {
        std::string out;
        for (const CAnimFrame* frame : frames)
            out += Name(frame);
        return out;
    }
    // Replaces the selection. The order of the letters is the order of selecting, so "FC" selects
    // F before C.
    void Select(const std::string& names) {
        frames.selection.ReleaseAll();
        for (char c : names)
            frames.SelectFrame(Frame(c));
    }

    // Undo has to bring back these same objects: a rebuilt frame with the same delay would print
    // in lower case and fail the comparison.
    std::vector<CAnimFrame*> originals;
};

// One command with its start state and expected results. The test asserts that run returns true,
// so a row suits only a command that goes through; refusals have tests of their own.
struct OperationCase {
    const char* name;
    std::string frames;
    std::string selected; // in selection order
    char current;         // the editing view's frame; '-' for none
    std::function<BOOL(CVantoraDoc&, IFramesListView&)> run;
    std::string order;     // after the command
    std::string selection; // after the command
    std::string undoText;
    // The selection after Undo when it is not the one before the command: the frame Undo shows
    // is always selected.
    const char* undone = nullptr;
};

BOOL Move(CVantoraDoc& doc, IFramesListView& view, int kind) {
    return MoveSelectedFramesTo(doc, view, kind);
}

// Places are counted from 0. Deleting D and B from "ABCDEF" leaves "ACEF", and the last deleted
// place, 3, now holds F; in "ABCD" without C and D place 3 is gone, so B is selected. Moving B and
// D first shifts both by one, the distance of B from the front: B goes to 0, D to 2, and the
// others fill the free places in order, giving "BADCEF". Moving A and C last in "ABCD" shifts both
// by the one frame behind C.
const OperationCase kOperationCases[] = {
    {"add behind the current frame", "ABCD", "B", 'C',
     [](CVantoraDoc& d, IFramesListView& v) { return AddBlankFrame(d, v) != nullptr; }, "ABC*D",
     "*", "Undo Add Frame"},
    {"add first without a current frame", "ABC", "", '-',
     [](CVantoraDoc& d, IFramesListView& v) { return AddBlankFrame(d, v) != nullptr; }, "*ABC", "*",
     "Undo Add Frame", "A"},
    {"duplicate in selection order, placed in frame order", "ABCDEF", "FC", 'F',
     DuplicateSelectedFrames, "ABCDEFcf", "fc", "Undo Duplicate Frame"},
    {"delete selects the frame at the last place", "ABCDEF", "DB", 'D', DeleteSelectedFrames,
     "ACEF", "F", "Undo Delete Frame"},
    {"delete at the end selects the new last frame", "ABCD", "CD", 'D', DeleteSelectedFrames, "AB",
     "B", "Undo Delete Frame"},
    {"delete all leaves one new frame", "ABC", "ACB", 'A', DeleteSelectedFrames, "*", "*",
     "Undo Delete Frame"},
    {"reverse the selected frames", "ABCDE", "BD", 'D',
     [](CVantoraDoc& d, IFramesListView& v) {
         // B and D trade places 1 and 3 while A, C and E stay. The selection still lists B before
         // D, although D now comes first in the document.
         ReverseFrameOrder(d, v, TRUE);
         return TRUE;
     },
     "ADCBE", "BD", "Undo Reverse Order"},
    {"reverse all frames", "ABCDE", "BD", 'D',
     [](CVantoraDoc& d, IFramesListView& v) {
         // With FALSE the selection does not limit the reversal: all five frames turn round and
         // only C, in the middle, keeps its place.
         ReverseFrameOrder(d, v, FALSE);
         return TRUE;
     },
     "EDCBA", "BD", "Undo Reverse Order"},
    {"move to first keeps the gaps", "ABCDEF", "DB", 'B',
     [](CVantoraDoc& d, IFramesListView& v) { return Move(d, v, kMoveToFirstFrame); }, "BADCEF",
     "DB", "Undo Move To First Frame"},
    {"move to last keeps the gaps", "ABCD", "AC", 'C',
     [](CVantoraDoc& d, IFramesListView& v) { return Move(d, v, kMoveToLastFrame); }, "BADC", "AC",
     "Undo Move To Last Frame"},
    {"move previous", "ABCDE", "CE", 'E',
     [](CVantoraDoc& d, IFramesListView& v) { return Move(d, v, kMoveToPreviousFrame); }, "ACBED",
     "CE", "Undo Move To Previous Frame"},
    {"move next", "ABCDE", "AC", 'C',
     [](CVantoraDoc& d, IFramesListView& v) { return Move(d, v, kMoveToNextFrame); }, "BADCE", "AC",
     "Undo Move To Next Frame"},
};

class FramesListOpsCases : public FramesListOps,
                           public ::testing::WithParamInterface<OperationCase> {};

} // namespace

TEST_P(FramesListOpsCases, DoesUndoesAndRedoesOrderAndSelection) {
    const OperationCase& c = GetParam();
    MakeFrames(c.frames);
    Select(c.selected);
    // Must follow MakeFrames, since Frame finds only letters already made.
    edit.current = c.current == '-' ? nullptr : Frame(c.current);

    ASSERT_TRUE(c.run(doc, frames));
    EXPECT_EQ(Names(Frames()), c.order);
    EXPECT_EQ(Names(Selection()), c.selection);
    EXPECT_TRUE(doc.IsModified());
    // Asserted because the next line dereferences the command. The count of one also shows that a
    // command on several frames is a single Undo step.
    ASSERT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCmd()->GetName(), c.undoText);
    // Commands that change the selection show its last frame; the others keep the current one.
    if (c.selection != c.selected)
        EXPECT_EQ(edit.current, frames.selection.GetTail());
    else
        EXPECT_EQ(edit.current, Frame(c.current));

    doc.OnEditUndo();
    EXPECT_EQ(Names(Frames()), c.frames);
    EXPECT_EQ(Names(Selection()), c.undone ? c.undone : c.selected);
    // Frames made by the command are compared by letter here, so this accepts fresh copies as well
    // as the earlier ones; originals must again be the same objects.
    doc.OnEditRedo();
    EXPECT_EQ(Names(Frames()), c.order);
    EXPECT_EQ(Names(Selection()), c.selection);
}

INSTANTIATE_TEST_SUITE_P(All, FramesListOpsCases, ::testing::ValuesIn(kOperationCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names in googletest may hold only letters, digits and
                             // underscores, so "move next" becomes "move_next". Two rows must not
                             // end up with the same name.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The unmodified flag at the end also proves that building the frames does not set it, which the
// case test relies on when it expects the flag after a command.
TEST_F(FramesListOps, WithoutSelectionNothingChanges) {
    MakeFrames("ABC");
    for (auto run : {DuplicateSelectedFrames, DeleteSelectedFrames}) {
        EXPECT_FALSE(run(doc, frames));
    }
    for (int kind : {kMoveToFirstFrame, kMoveToLastFrame, kMoveToPreviousFrame, kMoveToNextFrame})
        EXPECT_FALSE(MoveSelectedFramesTo(doc, frames, kind));
    EXPECT_EQ(Names(Frames()), "ABC");
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// With B and D selected, D already holds the last place and blocks both moves towards the end,
// although B has room. Towards the front B is at place 1, so both moves are possible.
TEST_F(FramesListOps, MovesAreRefusedTowardsASelectedEnd) {
    MakeFrames("ABCD");
    Select("BD");
    EXPECT_TRUE(CanMoveSelectedFrames(doc, frames, kMoveToFirstFrame));
    EXPECT_TRUE(CanMoveSelectedFrames(doc, frames, kMoveToPreviousFrame));
    EXPECT_FALSE(CanMoveSelectedFrames(doc, frames, kMoveToLastFrame));
    EXPECT_FALSE(CanMoveSelectedFrames(doc, frames, kMoveToNextFrame));
    // The move itself refuses too, so a caller that skips the query cannot change the order.
    EXPECT_FALSE(MoveSelectedFramesTo(doc, frames, kMoveToNextFrame));
    Select("A");
    EXPECT_FALSE(CanMoveSelectedFrames(doc, frames, kMoveToFirstFrame));
    EXPECT_FALSE(CanMoveSelectedFrames(doc, frames, kMoveToPreviousFrame));
    EXPECT_TRUE(CanMoveSelectedFrames(doc, frames, kMoveToLastFrame));
    EXPECT_EQ(Names(Frames()), "ABCD");
}

// Frames of an earlier banner left in the selection are neither copied nor deleted.
TEST_F(FramesListOps, FramesOfAnotherBannerLeaveTheSelection) {
    MakeFrames("ABC");
    Select("AC");
    // Never passed to AddFrame, which is what makes this frame foreign to the document.
    auto* stray = new CAnimFrame;
    stray->m_wDelay = 'Z';
    frames.SelectFrame(stray);
    // The result tells whether anything was dropped: true with the stray selected, false on the
    // second call, when A and C are all that is left.
    EXPECT_TRUE(DropFramesNotInDocument(doc, frames));
    EXPECT_EQ(Names(Selection()), "AC");
    EXPECT_FALSE(DropFramesNotInDocument(doc, frames));
}

TEST_F(FramesListOps, NoFramesBeyondTheDocumentsLimit) {
    MakeFrames("AB");
    // Fills the document directly, without commands, so the undo count stays at zero.
    while (doc.GetFrameCount() < DocLimits::kMaxFrames)
        doc.AddFrame(new CAnimFrame);
    // A is both selected and current, so a missing selection or current frame cannot be the cause
    // of the refusals below.
    Select("A");
    edit.current = Frame('A');
    EXPECT_EQ(AddBlankFrame(doc, frames), nullptr);
    EXPECT_FALSE(DuplicateSelectedFrames(doc, frames));
    EXPECT_EQ(doc.GetFrameCount(), DocLimits::kMaxFrames);
    EXPECT_EQ(Names(Selection()), "A");
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    // One message for each of the two refused commands.
    EXPECT_EQ(messages.size(), 2u);
}
