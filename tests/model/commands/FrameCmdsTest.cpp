// Frame commands: each Undo and Redo restores the exact frame order, frames-list selection,
// frame items and reference counts; frames kept only by a command live until it goes.
#include "model/document/DocTestUtil.h"

#include "common/LastOf.h"
#include "model/commands/AddFramesCmd.h"
#include "model/commands/FramesCmd.h"
#include "model/commands/MoveFrameCmd.h"
#include "model/commands/ReverseFramesCmd.h"
#include "model/object/ObjectTestUtil.h"

#include <algorithm>

namespace {

// Reports its own destruction through a flag, which lets a test see when the last reference goes
// without touching a frame that may no longer exist.
struct ProbeFrame : CAnimFrame {
    explicit ProbeFrame(bool* gone) : m_gone(gone) {}
    ~ProbeFrame() override { *m_gone = true; }
    bool* m_gone;
};

// Copies the list into a vector so that the items and their order can be compared in one
// expression.
std::vector<CObjItem*> FrameItems(const CAnimFrame* frame) {
    return {frame->m_ObjList.begin(), frame->m_ObjList.end()};
}

} // namespace

class FrameCmdsTest : public DocFixture {
protected:
    // Frames A, B, C... in the document.
    void MakeFrames(int count) {
        // Flags are numbered from 0 on each call, so call this once in a test and with at most 8
        // frames. Frame f[i] then reports to gone[i].
        for (int i = 0; i < count; ++i) {
            f.push_back(new ProbeFrame(&gone[size_t(i)]));
            doc.AddFrame(f.back());
        }
    }
    // The selection keeps the order of the arguments, not that of the document. The reverse test
    // depends on this when it selects 4, 0, 2 and expects the same order back.
    void Select(std::initializer_list<int> indexes) {
        frames.ClearSelection();
        for (int i : indexes)
            frames.SelectFrame(f[size_t(i)]);
    }
    // Turns frame numbers into pointers, so that an expected order can be written as numbers
    // whatever the document's present order is.
    std::vector<CAnimFrame*> Order(std::initializer_list<int> indexes) const {
        std::vector<CAnimFrame*> order;
        for (int i : indexes)
            order.push_back(f[size_t(i)]);
        return order;
    }
    // Covers the frames from MakeFrames, including those no longer in the document, so it may be
    // called only while something still holds them.
    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (CAnimFrame* frame : f)
            counts.push_back(frame->GetRefCount());
        return counts;
    }
    // A command saving the document's order and the frames list's selection.
    template <class Cmd> void SaveState(Cmd& command) {
        // The whole order and the selection go into two separate lists of the command. This has to
        // run before the edit, because the command cannot work out the earlier state afterwards.
        for (CAnimFrame* frame : doc.GetFrames())
            command.AddSavedFrame(frame);
        for (CAnimFrame* frame : frames.selection)
            command.AddFrame(frame);
    }

    // Plain pointers in order of creation, with no reference of their own, so the reference counts
    // show just what the document, the views and the commands hold.
    std::vector<CAnimFrame*> f;
    bool gone[8] = {};
};

TEST_F(FrameCmdsTest, UndoOfADeleteRestoresFramesAndSelection) {
    MakeFrames(5);
    Select({1, 3});
    auto* command = new CFramesCmd(kDeleteFrame);
    SaveState(*command);
    // The higher index goes first: with frame 1 removed first, frame 3 would have moved to index 2
    // and the second call would take the wrong frame.
    doc.RemoveFrameAt(3);
    doc.RemoveFrameAt(1);
    // This selection is made after SaveState and never passed to the command, yet Redo has to
    // bring it back, so the command must pick up the later state by itself.
    Select({2});
    doc.m_UndoManager.AddCommand(command);
    // Taken once the command is in the undo list, so its references are counted. The same numbers
    // after Undo and Redo show that no reference was lost or left over.
    const std::vector<int> after = Counts();

    doc.OnEditUndo();
    EXPECT_EQ(Frames(), Order({0, 1, 2, 3, 4}));
    EXPECT_EQ(Selection(), Order({1, 3}));
    // Of the restored selection 1 and 3, the views are told of frame 3, the last one selected.
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintFrames, f[3]}));
    EXPECT_EQ(doc.m_UndoManager.GetRedoMenuState().text, "Redo Delete Frame");

    doc.OnEditRedo();
    EXPECT_EQ(Frames(), Order({0, 2, 4}));
    EXPECT_EQ(Selection(), Order({2}));
    EXPECT_EQ(Counts(), after);
    EXPECT_EQ(doc.m_UndoManager.GetUndoMenuState().text, "Undo Delete Frame");

    // Clearing the list destroys the command, and with it the last references to the two deleted
    // frames. Frame 0 is still in the document and lives on.
    doc.m_UndoManager.Clear();
    EXPECT_TRUE(gone[1]);
    EXPECT_TRUE(gone[3]);
    EXPECT_FALSE(gone[0]);
}

TEST_F(FrameCmdsTest, UndoWithNothingSelectedShowsAndSelectsTheFirstFrame) {
    MakeFrames(2);
    auto* command = new CFramesCmd(kAddFrame);
    EXPECT_EQ(command->GetName(), "Undo Add Frame");
    SaveState(*command);
    auto* added = new CAnimFrame;
    doc.AddFrame(added);
    frames.SelectFrame(added);
    doc.m_UndoManager.AddCommand(command);
    doc.OnEditUndo();
    EXPECT_EQ(Frames(), Order({0, 1}));
    // Nothing was selected when the state was saved, so there is no selection to restore and Undo
    // falls back on the first frame.
    EXPECT_EQ(Selection(), Order({0}));
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintFrames, f[0]}));
    EXPECT_EQ(CFramesCmd(kDuplicateFrame).GetName(), "Undo Duplicate Frame");
}

TEST_F(FrameCmdsTest, MoveUndoLeavesTheSelectionAndSkipsTheEditingView) {
    MakeFrames(4);
    Select({1, 3});
    edit.current = f[3];
    auto* command = new CMoveFrameCmd(kMoveToFirstFrame);
    // A move saves just the order. The selection is left out because the same frames stay selected
    // wherever they go.
    for (CAnimFrame* frame : doc.GetFrames())
        command->AddSavedFrame(frame);
    // The moved order is put in place by hand, each selected frame one place earlier. Undo and
    // Redo are judged by the whole orders they restore.
    ReplaceFrameArray(doc, Order({1, 0, 3, 2}));
    doc.m_UndoManager.AddCommand(command);
    const std::vector<int> after = Counts();
    // Drops the updates of the setup, so that an empty list below proves that Undo itself sent
    // nothing to the editing view.
    edit.updates.clear();

    doc.OnEditUndo();
    EXPECT_EQ(Frames(), Order({0, 1, 2, 3}));
    EXPECT_EQ(Selection(), Order({1, 3}));
    EXPECT_TRUE(edit.updates.empty());
    // The editing view is named as the sender and so is skipped, while the frames list hears of
    // frame 3, the editing view's current frame.
    EXPECT_EQ(LastOf(frames.updates), (SUpdate{&edit, kHintFrames, f[3]}));
    EXPECT_EQ(command->GetName(), "Redo Move To First Frame");
    doc.OnEditRedo();
    EXPECT_EQ(Frames(), Order({1, 0, 3, 2}));
    EXPECT_EQ(Counts(), after);

    // Kinds 1 to 3 have their own texts, and a kind outside the known ones gives an empty name.
    for (auto [kind, text] : {std::pair{1, "Undo Move To Last Frame"},
                              {2, "Undo Move To Previous Frame"},
                              {3, "Undo Move To Next Frame"},
                              {4, ""}})
        EXPECT_EQ(CMoveFrameCmd(kind).GetName(), text);
}

// Frames 1 and 3 trade places, while 0, 2 and 4 stay where they are.
TEST_F(FrameCmdsTest, ReversingTheSelectedFramesAmongTheirPlaces) {
    MakeFrames(5);
    Select({1, 3});
    doc.ReverseSelectedFrames();
    EXPECT_EQ(Frames(), Order({0, 3, 2, 1, 4}));
}

TEST_F(FrameCmdsTest, ReverseUndoThenRedoReversesAgain) {
    MakeFrames(6);
    // Three selected frames among six.
    Select({4, 0, 2});
    // This command gets the selected frames and no saved order: a reversal is its own inverse, so
    // both Undo and Redo can simply reverse again.
    auto* command = new CReverseFramesCmd;
    for (CAnimFrame* frame : frames.selection)
        command->AddFrame(frame);
    doc.ReverseSelectedFrames();
    // The selected frames stand at places 0, 2 and 4 of the document. Reversed among those places
    // they read 4, 2, 0, with 1, 3 and 5 untouched; the order of selection does not matter.
    const std::vector<CAnimFrame*> reversed = Order({4, 1, 2, 3, 0, 5});
    EXPECT_EQ(Frames(), reversed);
    doc.m_UndoManager.AddCommand(command);
    const std::vector<int> after = Counts();

    doc.OnEditUndo();
    EXPECT_EQ(Frames(), Order({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(doc.m_UndoManager.GetRedoMenuState().text, "Redo Reverse Order");
    doc.OnEditRedo();
    EXPECT_EQ(Frames(), reversed);
    // The selection is the command's frames again, in their order.
    EXPECT_EQ(Selection(), Order({4, 0, 2}));
    EXPECT_EQ(Counts(), after);

    // Without frames the whole animation turns.
    doc.m_UndoManager.AddCommand(new CReverseFramesCmd);
    // No reversal was done before this command was added, so its Undo turns the present order 4,
    // 1, 2, 3, 0, 5 from end to end.
    doc.OnEditUndo();
    EXPECT_EQ(Frames(), Order({5, 0, 3, 2, 1, 4}));
}

TEST_F(FrameCmdsTest, AddFramesUndoRemovesEffectFramesAndObjectCopies) {
    // An effect between key frame K and the next frame N: it inserts two frames, adds an object
    // copy to K and to N, and changes K's delay.
    MakeFrames(2);
    CAnimFrame *key = f[0], *next = f[1];
    CObjItem* k1 = NewItem(NewSolidObject(2, 2, 0xFF0000FF), 0, 0);
    CObjItem* n1 = NewItem(NewSolidObject(2, 2, 0xFF00FF00), 0, 0);
    key->m_ObjList.AddTail(k1);
    next->m_ObjList.AddTail(n1);
    key->m_wDelay = 20;
    Select({0});

    // The key frame's delay is passed in now, while it is still 20; the effect overwrites it
    // further down.
    auto* command = new CAddFramesCmd(key, key->m_wDelay);
    EXPECT_EQ(command->GetName(), "Undo Add Frames");
    SaveState(*command);
    // The item lists of both frames are saved as well, because the effect adds objects to frames
    // that stay in the document, which the frame order alone could not undo.
    for (CAnimFrame* frame : doc.GetFrames())
        command->AddFrameObjects(frame);

    bool effectGone[2] = {};
    auto* e1 = new ProbeFrame(&effectGone[0]);
    auto* e2 = new ProbeFrame(&effectGone[1]);
    CObjItem* e1Item = NewItem(NewSolidObject(1, 1, 0xFFFFFFFF), 0, 0);
    e1->m_ObjList.AddTail(e1Item);
    // Inserting at 1 and then at 2 puts the two effect frames between the key frame and the next
    // one, in that order.
    doc.InsertFrameAt(1, e1);
    doc.InsertFrameAt(2, e2);
    CObjItem* kCopy = NewItem(NewSolidObject(1, 1, 0xFF000000), 1, 1);
    CObjItem* nCopy = NewItem(NewSolidObject(1, 1, 0xFF000000), 1, 1);
    key->m_ObjList.AddTail(kCopy);
    next->m_ObjList.AddTail(nCopy);
    key->m_wDelay = 50;
    frames.ClearSelection();
    frames.SelectFrame(e2);
    doc.m_UndoManager.AddCommand(command);
    const std::vector<int> after = Counts();
    const int kCopyCount = kCopy->GetRefCount();

    doc.OnEditUndo();
    EXPECT_EQ(Frames(), Order({0, 1}));
    EXPECT_EQ(FrameItems(key), std::vector<CObjItem*>{k1});
    EXPECT_EQ(FrameItems(next), std::vector<CObjItem*>{n1});
    EXPECT_EQ(key->m_wDelay, 20);
    EXPECT_EQ(Selection(), Order({0}));
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintFrames, key}));
    EXPECT_EQ(command->GetName(), "Redo Add Frames");
    // The effect frame has left the document, but the command keeps it alive, together with its
    // item, for the Redo.
    EXPECT_FALSE(effectGone[0]);

    doc.OnEditRedo();
    EXPECT_EQ(Frames(), (std::vector<CAnimFrame*>{key, e1, e2, next}));
    EXPECT_EQ(FrameItems(key), (std::vector<CObjItem*>{k1, kCopy}));
    EXPECT_EQ(FrameItems(next), (std::vector<CObjItem*>{n1, nCopy}));
    EXPECT_EQ(FrameItems(e1), std::vector<CObjItem*>{e1Item});
    EXPECT_EQ(key->m_wDelay, 50);
    EXPECT_EQ(Selection(), (std::vector<CAnimFrame*>{e2}));
    EXPECT_EQ(Counts(), after);
    EXPECT_EQ(kCopy->GetRefCount(), kCopyCount);

    // Undo comes first so that the effect frames are out of the document and held by the command
    // alone. Clearing the list straight after the Redo would leave them in use.
    doc.OnEditUndo();
    doc.m_UndoManager.Clear();
    EXPECT_TRUE(effectGone[0]);
    EXPECT_TRUE(effectGone[1]);
}
