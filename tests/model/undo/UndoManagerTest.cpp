// The command history: its bound, the redo list after a new edit, the references commands hold,
// the menu texts, and the value-swap base.
#include "model/document/DocTestUtil.h"

#include "model/object/ObjectTestUtil.h"
#include "model/undo/ModifyValueCmd.h"
#include "model/undo/UndoManager.h"

namespace {

// A command that counts its runs and reports its deletion.
class CCountingCmd : public CUndoCmd {
public:
    // The list receives the command's id on deletion and has to outlive the command. With null,
    // nothing is reported.
    CCountingCmd(int id, std::vector<int>* deleted)
        : CUndoCmd("Undo Step"), m_id(id), m_deleted(deleted) {}
    ~CCountingCmd() override {
        if (m_deleted)
            m_deleted->push_back(m_id);
    }
    // The new name is the one the redo list shows in the menu. Redo sets the first one again, so
    // the name fits the list the command is in.
    void Undo() override {
        ++undos;
        SetName("Redo Step");
    }
    void Redo() override {
        ++redos;
        SetName("Undo Step");
    }
    int undos = 0, redos = 0;

private:
    int m_id;
    std::vector<int>* m_deleted;
};

// Swaps the item's transparency.
class CTransparencyCmd : public CModifyValueCmd {
public:
    // The item must already hold the new value when the command is made; `old` is what the first
    // Undo puts back. The base class does the swapping through GetValue and SetValue.
    CTransparencyCmd(CObjItem* item, int32_t old)
        : CModifyValueCmd(item, old, "Undo Modify Object's Transparency") {}
    int32_t GetValue() override { return m_pTarget->m_nTransparency; }
    void SetValue(const int32_t* value) override { m_pTarget->m_nTransparency = *value; }
};

} // namespace

// Gives the tests a document with its own history, and a list in which deleted commands leave
// their ids in order of deletion.
class UndoManagerTest : public DocFixture {
protected:
    void TearDown() override {
        // The commands report into `deleted`, which goes before the document.
        history().Clear();
        DocFixture::TearDown();
    }
    CUndoManager& history() { return doc.m_UndoManager; }
    std::vector<int> deleted;
};

// With a limit of 1, commands 0 and 1 both stay, and adding 2 deletes 0, the oldest. The limit is
// changed on an existing manager, so it has to take effect for commands added later.
TEST_F(UndoManagerTest, KeepsOneCommandMoreThanTheLimit) {
    for (int limit : {52, 1}) {
        SCOPED_TRACE(limit);
        app.m_nUndoMaxTimes = limit;
        // The history is cleared before the list, because the commands left from the previous
        // limit write their ids into it as they are deleted.
        history().Clear();
        deleted.clear();
        for (int i = 0; i < limit + 1; ++i)
            history().AddCommand(new CCountingCmd(i, &deleted));
        EXPECT_EQ(history().GetUndoCount(), limit + 1);
        EXPECT_TRUE(deleted.empty());
        history().AddCommand(new CCountingCmd(limit + 1, &deleted));
        EXPECT_EQ(history().GetUndoCount(), limit + 1);
        EXPECT_EQ(deleted, std::vector<int>{0});
        // Undoing moves the commands to the redo list without losing one, so that list has to hold
        // limit + 1 commands as well.
        for (int i = 0; i < limit + 1; ++i)
            history().Undo();
        EXPECT_EQ(history().GetUndoCmd(), nullptr);
        EXPECT_EQ(history().GetRedoCount(), limit + 1);
    }
}

TEST_F(UndoManagerTest, UndoAndRedoMoveTheCommandAndRunIt) {
    // The manager owns the commands once they are added. These pointers serve for looking at them
    // and must not be used after Clear.
    auto* first = new CCountingCmd(1, &deleted);
    auto* second = new CCountingCmd(2, &deleted);
    history().AddCommand(first);
    history().AddCommand(second);
    history().Undo();
    EXPECT_EQ(second->undos, 1);
    EXPECT_EQ(history().GetUndoCmd(), first);
    EXPECT_EQ(history().GetRedoCmd(), second);
    history().Redo();
    EXPECT_EQ(second->redos, 1);
    EXPECT_EQ(history().GetUndoCmd(), second);
    EXPECT_EQ(history().GetRedoCmd(), nullptr);
    // Empty lists: nothing runs.
    history().Redo();
    EXPECT_EQ(second->redos, 1);
    history().Clear();
    // Clear deletes the older command first. The Undo that follows has nothing to run and must
    // simply return.
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
    history().Undo();
}

TEST_F(UndoManagerTest, ANewEditEndsTheRedoHistoryAndReleasesWhatItHeld) {
    // Keeping the redo list would let Redo swap a stale value over the new edit.
    bool gone = false;
    auto* item = new ProbeItem(&gone);
    // The item starts without a reference, so this one belongs to the test. The command takes a
    // second, and after the Release below the command in the redo list is the item's last holder.
    item->AddRef();
    item->m_nTransparency = 10;
    history().AddCommand(new CTransparencyCmd(item, 0));
    history().Undo();
    EXPECT_EQ(item->m_nTransparency, 0);
    item->Release();
    ASSERT_FALSE(gone);

    // Adding a command deletes the redo list, and with it the last reference to the item. From
    // here on `item` points to a deleted object.
    history().AddCommand(new CCountingCmd(1, &deleted));
    EXPECT_EQ(history().GetRedoCmd(), nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(history().GetRedoMenuState().text, "Can't &Redo");
}

TEST_F(UndoManagerTest, ADroppedCommandReleasesWhatItAloneKeptAlive) {
    // A limit of 1 still keeps two commands. The second one added therefore leaves the item alive,
    // and the third drops the first command together with its item.
    app.m_nUndoMaxTimes = 1;
    bool gone = false;
    {
        Ref<CObjItem> item = Hold<CObjItem>(new ProbeItem(&gone));
        history().AddCommand(new CTransparencyCmd(item.get(), 5));
        EXPECT_EQ(item->GetRefCount(), 2);
    }
    history().AddCommand(new CCountingCmd(1, &deleted));
    EXPECT_FALSE(gone);
    history().AddCommand(new CCountingCmd(2, &deleted));
    EXPECT_TRUE(gone);
}

// Each run exchanges the field with the saved value. The item holds 200 and the command 50; Undo
// makes that 50 and 200, and Redo turns it round again. One saved value is therefore enough for
// both directions.
TEST_F(UndoManagerTest, ValueCommandSwapsEachWay) {
    Ref<CObjItem> item = Hold(new CObjItem);
    item->m_nTransparency = 200;
    auto* command = new CTransparencyCmd(item.get(), 50);
    doc.m_UndoManager.AddCommand(command);
    EXPECT_EQ(item->GetRefCount(), 2);
    doc.OnEditUndo();
    EXPECT_EQ(item->m_nTransparency, 50);
    EXPECT_EQ(command->GetSavedValue(), 200);
    doc.OnEditRedo();
    EXPECT_EQ(item->m_nTransparency, 200);
    EXPECT_EQ(command->GetSavedValue(), 50);
    // Redo on a field changed meanwhile swaps with whatever it holds.
    doc.OnEditUndo();
    item->m_nTransparency = 7;
    doc.OnEditRedo();
    EXPECT_EQ(item->m_nTransparency, 200);
    EXPECT_EQ(command->GetSavedValue(), 7);
    // Clearing deletes the command and gives up its reference, which leaves the test's own.
    doc.m_UndoManager.Clear();
    EXPECT_EQ(item->GetRefCount(), 1);
}

TEST_F(UndoManagerTest, MenuTextsFollowTheHistoryAndTheTab) {
    // The step's name goes without an ampersand; the menu's caption keeps the key letter.
    struct Case {
        const char* step;
        const char* undoText;
        const char* undoMenu;
        bool undoEnabled;
        const char* redoText;
        const char* redoMenu;
        bool redoEnabled;
    };
    // The rows run in order on one history, so each starts from the state the row before left
    // behind. The first changes nothing and shows the empty history. The last one still has a
    // command to undo: the tab disables the entry but leaves its text.
    const Case cases[] = {
        {"new", "Can't &Undo", "Can't &Undo", false, "Can't &Redo", "Can't &Redo", false},
        {"edit", "Undo Step", "&Undo Step", true, "Can't &Redo", "Can't &Redo", false},
        {"undo", "Can't &Undo", "Can't &Undo", false, "Redo Step", "&Redo Step", true},
        {"redo", "Undo Step", "&Undo Step", true, "Can't &Redo", "Can't &Redo", false},
        {"effects tab", "Undo Step", "&Undo Step", false, "Can't &Redo", "Can't &Redo", false},
    };
    // The flag is cleared first so that the check at the end shows that the steps in between
    // marked the document as modified.
    doc.SetModifiedFlag(FALSE);
    for (const Case& c : cases) {
        const std::string step = c.step;
        if (step == "edit")
            history().AddCommand(new CCountingCmd(1, nullptr));
        else if (step == "undo")
            doc.OnEditUndo();
        else if (step == "redo")
            doc.OnEditRedo();
        else if (step == "effects tab")
            app.m_nMainTabMode = 1;
        SCOPED_TRACE(step);
        EXPECT_EQ(history().GetUndoMenuState().text, c.undoText);
        EXPECT_EQ(history().GetUndoMenuState().menuText, c.undoMenu);
        EXPECT_EQ(history().GetUndoMenuState().enabled, c.undoEnabled);
        EXPECT_EQ(history().GetRedoMenuState().text, c.redoText);
        EXPECT_EQ(history().GetRedoMenuState().menuText, c.redoMenu);
        EXPECT_EQ(history().GetRedoMenuState().enabled, c.redoEnabled);
    }
    EXPECT_TRUE(doc.IsModified());
}
