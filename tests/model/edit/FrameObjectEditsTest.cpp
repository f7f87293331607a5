// The editing view's object edits on a frame: each one undo command whose Undo gives back the
// frame's items and selection, with the messages, refusals and view updates they make.
#include "model/document/DocTestUtil.h"

#include "common/LastOf.h"
#include "model/commands/ObjectsCmd.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/element/ShapeElement.h"
#include "model/object/ObjectTestUtil.h"
#include "model/outline/PathGearFactory.h"

#include <climits>

// Gives each test a 40 by 20 document with one frame and four items, A to D. The frame's list runs
// from back to front, so D starts on top. The tests select items by index, call one edit, and
// check list, selection, undo text and view updates. They compare item pointers, which shows that
// Undo brings back the same items and not copies.
class FrameObjectEdits : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        doc.m_nWidth = 40;
        doc.m_nHeight = 20;
        frame = new CAnimFrame;
        doc.AddFrame(frame);
        for (int i = 0; i < 4; ++i) {
            // Item i is a 2 by 2 square at (i, i), so neighbours overlap by one pixel and D
            // reaches to 5 in both directions. The low colour byte is 0, 0x40, 0x80 or 0xC0.
            abcd[i] = NewItem(NewSolidObject(2, 2, 0xFF000000u | uint32_t(0x40 * i)), i, i);
            abcd[i]->GetObject()->m_strName = std::string(1, char('A' + i));
            frame->m_ObjList.AddTail(abcd[i]);
        }
    }
    // The items enter the selection in the order given, which need not be their stack order:
    // Select({3, 1}) puts D before B.
    void Select(std::initializer_list<int> which) {
        frame->m_SelList.ReleaseAll();
        for (int i : which)
            frame->m_SelList.AddTail(abcd[i]);
    }
    std::string UndoText() const { return doc.m_UndoManager.GetUndoMenuState().text; }

    CAnimFrame* frame = nullptr;
    CObjItem* abcd[4] = {};
};

TEST_F(FrameObjectEdits, MoveToFrontExampleAndItsUndo) {
    CObjItem *a = abcd[0], *b = abcd[1], *c = abcd[2], *d = abcd[3];
    Select({0, 2});
    MoveSelectionInStack(doc, *frame, kMoveToFront);
    // C goes from index 2 to 3 and A from 0 to 1: the selected items move by the same distance and
    // keep the gap between them. Gathering them at the top would give b, d, a, c instead.
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{b, a, d, c}));
    EXPECT_EQ(UndoText(), "Undo Move to Front");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintProperty, nullptr}));
    doc.OnEditUndo();
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{a, b, c, d}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), (std::vector<CObjItem*>{a, c}));
}

// One selected item already at the end blocks the whole move: with B and D selected, B has room to
// move forward, but D is in front, so nothing moves. An empty selection gives no message, and none
// of the cases leaves an undo step.
TEST_F(FrameObjectEdits, StackMovesThatCannotMoveSayWhyOrDoNothing) {
    const struct {
        std::initializer_list<int> selected;
        EZOrderCmdKind kind;
        const char* message;
    } cases[] = {
        {{3}, kMoveForward, "The selected object(s) are already in front!"},
        {{1, 3}, kMoveToFront, "The selected object(s) are already in front!"},
        {{0}, kMoveBackward, "The selected object(s) are already at the back!"},
        {{0, 2}, kMoveToBack, "The selected object(s) are already at the back!"},
        {{}, kMoveToFront, nullptr},
    };
    for (const auto& c : cases) {
        Select(c.selected);
        messages.clear();
        MoveSelectionInStack(doc, *frame, c.kind);
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        EXPECT_EQ(messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // A selection that holds no item of the frame any more (a stale one) ends at once.
    Ref<CObjItem> gone = Hold(NewItem(NewSolidObject(1, 1, 0xFFFFFFFF), 0, 0));
    frame->m_SelList.ReleaseAll();
    frame->m_SelList.AddTail(gone.get());
    for (EZOrderCmdKind kind : {kMoveToFront, kMoveToBack, kMoveForward, kMoveBackward})
        MoveSelectionInStack(doc, *frame, kind);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_EQ(frame->m_ObjList.IndexOf(abcd[0]), 0);
}

TEST_F(FrameObjectEdits, DeleteRemovesTheSelectionAndEvenNothingIsOneStep) {
    // Nothing is selected yet. The frame keeps its four items, but a Delete step is still
    // recorded.
    DeleteSelectedObjects(doc, *frame);
    EXPECT_EQ(frame->m_ObjList.GetCount(), 4);
    EXPECT_EQ(UndoText(), "Undo Delete");

    Select({1, 3});
    DeleteSelectedObjects(doc, *frame);
    EXPECT_EQ(ItemsOf(frame->m_ObjList), (std::vector<CObjItem*>{abcd[0], abcd[2]}));
    EXPECT_TRUE(frame->m_SelList.IsEmpty());
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintProperty, nullptr}));
    // This undoes the second delete, bringing B and D back to the list and to the selection.
    doc.OnEditUndo();
    EXPECT_EQ(frame->m_ObjList.GetCount(), 4);
    EXPECT_EQ(ItemsOf(frame->m_SelList), (std::vector<CObjItem*>{abcd[1], abcd[3]}));
}

TEST_F(FrameObjectEdits, DuplicatesGoAboveTheTopmostSelectedWithNewNames) {
    // Selected in reverse on purpose: the copies still come out in stack order, B's at index 4 and
    // D's at 5, right above D.
    Select({3, 1});
    ASSERT_TRUE(DuplicateSelectedObjects(doc, *frame));
    const std::vector<CObjItem*> items = ItemsOf(frame->m_ObjList);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[3], abcd[3]);
    CObjItem *copyB = items[4], *copyD = items[5];
    EXPECT_EQ(ItemsOf(frame->m_SelList), (std::vector<CObjItem*>{copyB, copyD}));
    EXPECT_EQ(copyD->m_nX, abcd[3]->m_nX);
    EXPECT_EQ(copyD->m_nY, abcd[3]->m_nY);
    // The copy has an object of its own, so editing it does not change the original's.
    EXPECT_NE(copyD->GetObject(), abcd[3]->GetObject());
    EXPECT_EQ(copyB->GetObject()->GetWidth(), 2);
    EXPECT_EQ(UndoText(), "Undo Duplicate Object(s)");
    doc.OnEditUndo();
    EXPECT_EQ(frame->m_ObjList.GetCount(), 4);

    frame->m_SelList.ReleaseAll();
    EXPECT_FALSE(DuplicateSelectedObjects(doc, *frame));
    // The undone duplicate no longer counts, and the refused call with an empty selection added no
    // step.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(FrameObjectEdits, CombineReplacesTheSelectionByOneImageWhereTheTopmostWas) {
    // The combined item must have transparency 0 even though one of its sources had 100.
    abcd[2]->m_nTransparency = 100;
    Select({2, 0});
    std::string refusal;
    ASSERT_TRUE(CombineSelectedObjects(doc, *frame, &refusal));
    const std::vector<CObjItem*> items = ItemsOf(frame->m_ObjList);
    ASSERT_EQ(items.size(), 3u);
    // C, the topmost selected, was at index 2. With A and C taken out, B is at 0 and the image
    // goes to 1, between B and D, where C had been.
    CObjItem* combined = items[1];
    EXPECT_EQ(items, (std::vector<CObjItem*>{abcd[1], combined, abcd[3]}));
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{combined});
    EXPECT_EQ(combined->m_nX, 0);
    EXPECT_EQ(combined->m_nY, 0);
    EXPECT_EQ(combined->m_nTransparency, 0);
    CDibObject* image = combined->GetObject();
    EXPECT_EQ(image->m_nKind, CDibObject::kImage);
    // A covers x from 0 up to 2 and C from 2 up to 4, so their common box starts at 0 and is 4
    // wide.
    EXPECT_EQ(image->GetWidth(), 4);
    // A search backwards from position 0 can match there alone, so this tests that the name begins
    // with the prefix.
    EXPECT_EQ(image->m_strName.rfind("Image - ", 0), 0u);
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintProperty, frame}));
    doc.OnEditUndo();
    EXPECT_EQ(frame->m_ObjList.GetCount(), 4);
    // The selection was made as C, A but comes back in stack order.
    EXPECT_EQ(ItemsOf(frame->m_SelList), (std::vector<CObjItem*>{abcd[0], abcd[2]}));
}

TEST_F(FrameObjectEdits, CombineRefusesWhatWouldBeTooLargeAndNeedsAnImage) {
    // D's right edge is INT_MAX - 2 + 2 = INT_MAX, which still fits an int. Together with A at 0
    // the box would be INT_MAX wide, too large for an image.
    abcd[3]->m_nX = INT_MAX - 2;
    Select({0, 3});
    std::string refusal;
    EXPECT_FALSE(CombineSelectedObjects(doc, *frame, &refusal));
    EXPECT_FALSE(refusal.empty());
    EXPECT_EQ(frame->m_ObjList.GetCount(), 4);

    Select({});
    // The refusal text is an optional argument. An empty selection is refused as well, and neither
    // call leaves an undo step.
    EXPECT_FALSE(CombineSelectedObjects(doc, *frame));
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(FrameObjectEdits, MakeFrameSingleObjectGivesOneBannerSizedImage) {
    // The selection does not limit this edit: the four items are replaced although B alone is
    // selected. It matters for Undo, which has to give it back.
    Select({1});
    ASSERT_TRUE(MakeFrameSingleObject(doc, *frame));
    ASSERT_EQ(frame->m_ObjList.GetCount(), 1);
    CObjItem* single = frame->GetFirstItem();
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{single});
    // The image takes the document's size of 40 by 20, not the 5 by 5 box that the items cover.
    EXPECT_EQ(single->GetObject()->GetWidth(), 40);
    EXPECT_EQ(single->GetObject()->GetHeight(), 20);
    EXPECT_EQ(UndoText(), "Undo Make Frame a Single Object");
    doc.OnEditUndo();
    EXPECT_EQ(frame->m_ObjList.GetCount(), 4);
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{abcd[1]});
}

TEST_F(FrameObjectEdits, PastedItemsGoOnTopSelected) {
    Select({0});
    CObjItemList pasted;
    CObjItem* p = NewItem(NewSolidObject(1, 1, 0xFFFFFFFF), 0, 0);
    pasted.AddTail(p);
    ASSERT_TRUE(PasteObjects(doc, *frame, pasted));
    // The pasted item itself goes into the frame, not a copy, and it replaces A as the selection.
    // An empty list is refused below.
    EXPECT_EQ(frame->m_ObjList.GetTail(), p);
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{p});
    EXPECT_EQ(UndoText(), "Undo Paste");
    EXPECT_FALSE(PasteObjects(doc, *frame, CObjItemList()));
}

TEST_F(FrameObjectEdits, NewShapesAreNamedPlacedAndCountedByTheirOutline) {
    auto* element = new CShapeElement;
    // The test's own reference keeps the element usable for the checks at the end, and the Release
    // there gives it back.
    element->AddRef();
    element->m_nBevelOn = 0;
    auto* box = CreateShapePathGear(PathGearType::Ellipse, 6, 4);
    box->m_dLeft = 3;
    box->m_dTop = 5;
    element->SetPathGear(box);
    CObjItem* item = NewShapeItem(doc, element);
    ASSERT_TRUE(item);
    // The edit view is passed as the sender, so it gets no update, while the other view gets one
    // that names the sender.
    InsertNewObject(doc, *frame, item, NewObjectCmdKind(box->GetType()), &edit);
    EXPECT_EQ(item->m_nX, 3);
    EXPECT_EQ(item->m_nY, 5);
    EXPECT_EQ(item->GetObject()->m_strName.rfind("Shape - ", 0), 0u);
    EXPECT_EQ(ItemsOf(frame->m_SelList), std::vector<CObjItem*>{item});
    EXPECT_EQ(UndoText(), "Undo Add Shape");
    // The sender is not told.
    EXPECT_TRUE(edit.updates.empty());
    EXPECT_EQ(LastOf(frames.updates), (SUpdate{&edit, kHintObjects, frame}));

    // An empty outline and one too large to render make nothing.
    box->m_dWidth = box->m_dHeight = 0;
    EXPECT_EQ(NewShapeItem(doc, element), nullptr);
    box->m_dWidth = box->m_dHeight = 100000;
    std::string refusal;
    EXPECT_EQ(NewShapeItem(doc, element, &refusal), nullptr);
    EXPECT_FALSE(refusal.empty());
    element->Release();
}

// Neighbouring type numbers can give different kinds: 1000 is a polygon, 1001 a text and 1002 a
// plain shape. Numbers without a kind of their own, such as 0 and 17, also count as shapes.
TEST_F(FrameObjectEdits, CommandKindByOutlineType) {
    const struct {
        int type, kind;
    } cases[] = {{900, kAddLine},     {901, kAddCurve},   {902, kAddCurve},   {1001, kAddText},
                 {1000, kAddPolygon}, {1023, kAddSymbol}, {2346, kAddSymbol}, {0, kAddShape},
                 {17, kAddShape},     {1002, kAddShape}};
    for (const auto& c : cases)
        EXPECT_EQ(NewObjectCmdKind(c.type), c.kind) << c.type;
}

TEST_F(FrameObjectEdits, ATextWiderThanTheBannerIsCentredLeftOfIt) {
    // Narrower than the new text, which the ASSERT_GT below confirms before the position is
    // checked.
    doc.m_nWidth = 10;
    CObjItem* text = AddTextObject(doc, *frame);
    ASSERT_TRUE(text);
    int width = 0, height = 0;
    text->GetSize(&width, &height);
    ASSERT_GT(width, 10);
    // Half the difference is negative here, and integer division rounds it towards zero: a width
    // of 25 would give -15 / 2 = -7. The text then sticks out on both sides of the banner.
    EXPECT_EQ(text->m_nX, (10 - width) / 2);
    EXPECT_LT(text->m_nX, 0);
    EXPECT_EQ(text->m_nY, (20 - height) / 2);
    // The outline went with the image.
    POINT origin{};
    // Moving the item alone would leave the outline at its old origin, so both positions are
    // compared.
    text->GetObject()->GetContent()->GetRenderOrigin(&origin);
    EXPECT_EQ(origin.x, text->m_nX);
    EXPECT_EQ(origin.y, text->m_nY);
    EXPECT_EQ(UndoText(), "Undo Add Text");
    EXPECT_EQ(frame->m_ObjList.GetTail(), text);
}
