// Object-list and z-order commands: Undo and Redo exchange a frame's items and selection with
// the saved ones, restoring the exact lists and counts.
#include "model/document/DocTestUtil.h"

#include "common/LastOf.h"
#include "model/commands/ObjectsCmd.h"
#include "model/commands/ZOrderCmd.h"
#include "model/object/ObjectTestUtil.h"

namespace {

// The result follows the order of the argument, so two snapshots of the same items compare as
// whole vectors. The items are read through raw pointers and must still be alive.
std::vector<int> Counts(const std::vector<CObjItem*>& items) {
    std::vector<int> counts;
    for (CObjItem* item : items)
        counts.push_back(item->GetRefCount());
    return counts;
}

} // namespace

// Gives each test one frame with three items stacked in the order of the array, the first at the
// bottom, and an empty selection.
class ObjectsCmdTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        frame = new CAnimFrame;
        doc.AddFrame(frame);
        // Taken by reference so that the new pointer lands in the array. The frame's list then
        // holds the item.
        for (CObjItem*& item : abc) {
            item = NewItem(NewSolidObject(2, 2, 0xFF00FF00), 0, 0);
            frame->m_ObjList.AddTail(item);
        }
    }
    CAnimFrame* frame = nullptr;
    // Plain pointers without a reference: they stay valid only while a list or a command holds the
    // items.
    CObjItem* abc[3] = {};
};

TEST_F(ObjectsCmdTest, UndoOfAnAddRestoresItemsAndSelectionRedoPutsItBack) {
    CObjItem *a = abc[0], *b = abc[1], *c = abc[2];
    frame->m_SelList.AddTail(b);
    auto* command = new CObjectsCmd(frame, kAddShape);
    // Must come before the first change to the frame. It keeps the items a, b, c and the selection
    // b, which Undo exchanges for the current lists.
    command->SaveFrameState();
    CObjItem* shape = NewItem(NewSolidObject(1, 1, 0xFFFF0000), 3, 3);
    frame->m_ObjList.AddTail(shape);
    frame->m_SelList.ReleaseAll();
    frame->m_SelList.AddTail(shape);
    doc.m_UndoManager.AddCommand(command);
    // Taken with the command in place, so its saved lists count too: a and c have 2, b has 3
    // because it was also selected, and the new shape has 2 from the frame's items and selection.
    // Redo has to arrive at the same numbers, which shows that no reference is lost or left over.
    const std::vector<int> after = Counts({a, b, c, shape});

    doc.OnEditUndo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{a, b, c}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{b});
    EXPECT_EQ(shape->GetRefCount(), 2); // the command's saved items and selection
    // The update names the frame whose lists were exchanged, unlike the z-order command's update,
    // which carries no object.
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintObjects, frame}));
    EXPECT_EQ(doc.m_UndoManager.GetRedoMenuState().text, "Redo Add Shape");

    doc.OnEditRedo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{a, b, c, shape}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{shape});
    EXPECT_EQ(Counts({a, b, c, shape}), after);
    EXPECT_EQ(doc.m_UndoManager.GetUndoMenuState().text, "Undo Add Shape");
}

TEST_F(ObjectsCmdTest, UndoOfADeleteBringsItemsBackInPlaceAndSelected) {
    bool gone = false;
    CObjItem* b = abc[1];
    // The probe sets the flag when it is destroyed, which makes the end of its life visible to the
    // test.
    auto* probe = new ProbeItem(&gone);
    // Index 1 puts it between the first two items, so an Undo that merely appended the deleted
    // items would give the wrong order.
    frame->m_ObjList.InsertAt(1, probe);
    // Selected last to first: the restored selection follows the stacking order.
    frame->m_SelList.AddTail(abc[2]);
    frame->m_SelList.AddTail(probe);
    auto* command = new CObjectsCmd(frame, kDeleteObjects);
    command->SaveFrameState();
    frame->m_SelList.ReleaseAll();
    frame->m_ObjList.Remove(probe);
    frame->m_ObjList.Remove(abc[2]);
    doc.m_UndoManager.AddCommand(command);
    // The frame has let go of the probe in both lists, so only the command keeps it alive. The
    // test stops here otherwise, because the checks below use the raw pointer.
    ASSERT_FALSE(gone);

    doc.OnEditUndo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{abc[0], probe, b, abc[2]}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), (std::vector<CObjItem*>{probe, abc[2]}));
    doc.OnEditRedo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{abc[0], b}));
    EXPECT_TRUE(frame->m_SelList.IsEmpty());
    // One reference from the command's saved items and one from its saved selection.
    EXPECT_EQ(probe->GetRefCount(), 2);

    // Kept only by the command until the history lets go of it.
    doc.m_UndoManager.Clear();
    EXPECT_TRUE(gone);
}

TEST_F(ObjectsCmdTest, MenuTextsOfEveryKind) {
    struct Case {
        int kind;
        const char* created;
        const char* undone;
        const char* redone;
    };
    // The last row is a kind without a text: its name stays empty in each state, without a lone
    // "Undo" or "Redo" in front.
    const Case cases[] = {
        {0, "Undo Add Image Object", "Redo Add Image Object", "Undo Add Image Object"},
        {2, "Undo Delete Object(s)", "Redo Delete Object(s)", "Undo Delete Object(s)"},
        {4, "Undo Make Frame a Single Object", "Redo Make Frame a Single Object",
         "Undo Make Frame a Single Object"},
        {7, "Undo Cut", "Redo Cut", "Undo Cut"},
        {9, "Undo Add Symbol", "Redo Add Symbol", "Undo Add Symbol"},
        {14, "Undo Add Curve", "Redo Add Curve", "Undo Add Curve"},
        {15, "", "", ""},
    };
    for (const Case& c : cases) {
        // No frame state is saved, since only the name matters here. It starts with "Undo",
        // because a new command stands for an edit already made, and each Undo or Redo switches
        // the word.
        CObjectsCmd command(frame, c.kind);
        EXPECT_EQ(command.GetName(), c.created) << c.kind;
        command.Undo();
        EXPECT_EQ(command.GetName(), c.undone) << c.kind;
        command.Redo();
        EXPECT_EQ(command.GetName(), c.redone) << c.kind;
    }
}

TEST_F(ObjectsCmdTest, ZOrderUndoAndRedoLeaveTheSelectionAlone) {
    CObjItem *a = abc[0], *b = abc[1], *c = abc[2];
    frame->m_SelList.AddTail(b);
    auto* command = new CZOrderCmd(frame, kMoveToFront);
    EXPECT_EQ(command->GetName(), "Undo Move to Front");
    // Takes the order before b is moved. The selection is not passed, so the command has none to
    // restore.
    command->SaveOrder(frame->m_ObjList);
    // The end of the list is the front, so taking b out and appending it is the move itself. The
    // selection and the saved order still hold b in between.
    frame->m_ObjList.Remove(b);
    frame->m_ObjList.AddTail(b);
    doc.m_UndoManager.AddCommand(command);
    const std::vector<int> after = Counts({a, b, c});

    doc.OnEditUndo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{a, b, c}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{b});
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintProperty, nullptr}));
    // Reading through the raw pointer is valid here because the undo manager keeps the command
    // after an Undo.
    EXPECT_EQ(command->GetName(), "Redo Move to Front");
    doc.OnEditRedo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{a, c, b}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{b});
    EXPECT_EQ(Counts({a, b, c}), after);
    EXPECT_EQ(command->GetName(), "Undo Move to Front");

    // The first entry spells out the pair type and the others convert to it.
    for (auto [kind, text] :
         {std::pair{1, "Undo Move to Back"}, {2, "Undo Move Forward"}, {3, "Undo Move Backward"}})
        EXPECT_EQ(CZOrderCmd(frame, kind).GetName(), text);
}
