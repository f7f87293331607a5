// Commands over several objects or frames: the colour picks over a selection, object moves and
// frame delays. Each entry gets its own former state back, and the command keeps what it
// lists alive until it goes.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/ColorListCmds.h"
#include "model/commands/ModifyDelayCmd.h"
#include "model/commands/MoveObjCmd.h"
#include "model/commands/PropertyCmd.h"
#include "model/frame/AnimFrame.h"
#include "model/object/ItemGeometry.h"
#include "model/outline/PlainShapes.h"

namespace {

// The item comes back without a reference of its own, so each caller hands it straight to Hold.
// The box is 12 by 8 with its top at 5, and only the left edge varies, which keeps several items
// apart.
CObjItem* Filled(COLORREF fill, double left) {
    CShapeElement* element = NewShape(Boxed(new CRectanglePathGear, left, 5, 12, 8), fill);
    // Set before NewPlacedItem renders, or the first image would lack the stroke. The stroke must
    // also be there for a stroke colour to show in the pixels that ExpectConsistent compares.
    element->m_dStrokeWidth = 2;
    return NewPlacedItem(element);
}

} // namespace

class ListCmdsTest : public PropertyCmdFixture {};

TEST_F(ListCmdsTest, AColourPickOverThreeObjectsGivesEachItsOwnColourBack) {
    // Three different colours, so a command that mixed up its entries or kept a single old colour
    // for all would fail.
    const COLORREF before[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    // 0 selects the fill paint and 1 the stroke paint, for PaintOf and for the choice of command
    // below.
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        std::vector<Ref<CObjItem>> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(Hold(Filled(RGB(9, 9, 9), 10.0 * i)));
            // Writing the paint directly does not touch the image, so the item is rendered again
            // to start from a matching pair.
            PaintOf(*items.back(), which)->m_crColor = before[i];
            RenderItem(items.back().get());
        }
        // The cast gives both branches one pointer type; two sibling classes would have no common
        // type in the conditional.
        CModifyColorListCmd* command =
            which == 0 ? static_cast<CModifyColorListCmd*>(new CModifyFilledColorCmd)
                       : new CModifyStrokenColorCmd;
        const std::string action = which == 0 ? "Modify Fill Color" : "Modify Stroke Color";
        EXPECT_EQ(command->GetName(), "Undo " + action);
        for (auto& item : items) {
            RenderPaint* paint = PaintOf(*item, which);
            // The command is given the colour to return to, so this must run before the paint is
            // overwritten. The test makes the edit itself, and the command only has to exchange
            // the colours later.
            command->AddItem(item.get(), paint->m_crColor);
            paint->m_crColor = RGB(7, 7, 7);
            RenderItem(item.get());
        }
        doc.m_UndoManager.AddCommand(command);

        doc.OnEditUndo();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(PaintOf(*items[size_t(i)], which)->m_crColor, before[i]);
            ExpectConsistent(items[size_t(i)].get());
        }
        EXPECT_EQ(RedoText(), "Redo " + action);
        doc.OnEditRedo();
        for (auto& item : items) {
            EXPECT_EQ(PaintOf(*item, which)->m_crColor, RGB(7, 7, 7));
            ExpectConsistent(item.get());
        }
        EXPECT_EQ(UndoText(), "Undo " + action);
        // Dropping the history destroys the command and its references, which leaves each item
        // with just the one in the vector.
        doc.m_UndoManager.Clear();
        for (auto& item : items)
            EXPECT_EQ(item->GetRefCount(), 1);
    }
}

TEST_F(ListCmdsTest, AMoveOfSeveralObjectsIsOneStep) {
    Ref<CObjItem> a = Hold(Filled(RGB(255, 0, 0), 10));
    Ref<CObjItem> b = Hold(Filled(RGB(0, 0, 255), 40));
    // Copied now because the loop below changes the positions the checks compare with.
    const POINT startA{a->m_nX, a->m_nY}, startB{b->m_nX, b->m_nY};
    auto* command = new CMoveObjCmd("Move Object(s)");
    EXPECT_EQ(command->GetName(), "Undo Move Object(s)");
    for (CObjItem* item : {a.get(), b.get()}) {
        // The old position goes in before OffsetItem moves the item; in the other order Undo would
        // lead back to the moved place.
        command->AddItem(item, {item->m_nX, item->m_nY});
        OffsetItem(*item, {25, -7});
    }
    doc.m_UndoManager.AddCommand(command);
    ExpectConsistent(a.get());

    // Emptied so that the comparison after Undo sees its updates alone: exactly one for the two
    // objects, not one each.
    edit.updates.clear();
    doc.OnEditUndo();
    EXPECT_EQ(a->m_nX, startA.x);
    EXPECT_EQ(b->m_nY, startB.y);
    // Only one coordinate of each item is compared above. This ties both coordinates to the
    // outline's render origin, so an item moved back without its outline would fail.
    ExpectConsistent(a.get());
    ExpectConsistent(b.get());
    EXPECT_EQ(edit.updates, (std::vector<SUpdate>{{nullptr, kHintProperty, nullptr}}));
    EXPECT_EQ(RedoText(), "Redo Move Object(s)");
    doc.OnEditRedo();
    EXPECT_EQ(b->m_nX, startB.x + 25);
    ExpectConsistent(b.get());
    EXPECT_EQ(UndoText(), "Undo Move Object(s)");
    doc.m_UndoManager.Clear();
    EXPECT_EQ(a->GetRefCount(), 1);
}

// At the ends of the 32-bit range the item stops and its outline stops with it; Undo brings
// both back from any distance.
TEST_F(ListCmdsTest, MovesNearTheRangeEndsKeepOutlineAndItemTogether) {
    // A double holds every 32-bit integer exactly, so the outline's edge can be compared with the
    // item's position by plain equality even at the ends of the range.
    auto* box = Boxed(new CRectanglePathGear, INT32_MAX - 10.0, -5, 4, 4);
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(NewShape(box));
    // Built by hand instead of through NewPlacedItem, so the position is given directly and
    // nothing is rendered.
    Ref<CObjItem> item = Hold(NewItem(object, INT32_MAX - 10, -5));

    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    frame->m_ObjList.AddTail(item.get());
    // OffsetSelection works on the frame's selection, so being in the object list alone would not
    // move the item.
    frame->m_SelList.AddTail(item.get());
    // This command lives on the stack and its Undo is called directly; it must not be handed to
    // the undo manager.
    CMoveObjCmd command("Move Object(s)");
    command.AddItem(item.get(), {item->m_nX, item->m_nY});
    // Only 10 of the 100 pixels are left before INT32_MAX, so the item moves by 10, and the
    // outline must move by the same 10 and not by 100.
    frame->OffsetSelection({100, 0});
    EXPECT_EQ(item->m_nX, INT32_MAX);
    EXPECT_EQ(box->m_dLeft, double(INT32_MAX));

    // OffsetItem returns the offset it really applied. From INT32_MAX the full INT32_MIN fits and
    // leads to -1; from -1 only INT32_MIN + 1 fits before the lower end is reached.
    EXPECT_EQ(OffsetItem(*item, {INT32_MIN, 0}).x, INT32_MIN);
    EXPECT_EQ(OffsetItem(*item, {INT32_MIN, 0}).x, INT32_MIN + 1);
    EXPECT_EQ(item->m_nX, INT32_MIN);
    EXPECT_EQ(box->m_dLeft, double(INT32_MIN));
    // The way back is 2^32 - 11 pixels, more than one 32-bit offset can express, so a restore made
    // of a single such offset would fall short.
    command.Undo();
    EXPECT_EQ(item->m_nX, INT32_MAX - 10);
    EXPECT_EQ(box->m_dLeft, INT32_MAX - 10.0);
}

TEST_F(ListCmdsTest, DelayAndInterlaceOfSeveralFrames) {
    // The last delay differs from the first two, and only the middle frame is interlaced below, so
    // delay and flag must both be kept per frame.
    const WORD delays[] = {20, 20, 50};
    std::vector<CAnimFrame*> f;
    for (WORD delay : delays) {
        f.push_back(new CAnimFrame);
        f.back()->m_wDelay = delay;
        doc.AddFrame(f.back());
    }
    SetFrameInterlaced(*f[1], TRUE);

    auto* command = new CModifyDelayCmd;
    EXPECT_EQ(command->GetName(), "Undo Modify Delay");
    for (CAnimFrame* frame : f) {
        // Both old values are passed before they are overwritten in the next two lines.
        command->AddFrame(frame, frame->m_wDelay, IsFrameInterlaced(*frame));
        frame->m_wDelay = 30;
        SetFrameInterlaced(*frame, FALSE);
    }
    doc.m_UndoManager.AddCommand(command);
    // One of the two references is the command's own; the count is back at 1 once the history is
    // cleared.
    EXPECT_EQ(f[0]->GetRefCount(), 2);

    doc.OnEditUndo();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(f[i]->m_wDelay, delays[i]);
    EXPECT_EQ(IsFrameInterlaced(*f[1]), TRUE);
    EXPECT_EQ(IsFrameInterlaced(*f[0]), FALSE);
    EXPECT_EQ(f[1]->m_byDescriptor, 0xC0); // the other bits stay
    // This counter is not reset before the Undo, so 1 covers the whole test so far: three frames
    // come back with a single repaint and the direct writes caused none.
    EXPECT_EQ(frames.repaints, 1);
    EXPECT_TRUE(frames.updates.empty());
    EXPECT_EQ(RedoText(), "Redo Modify Delay");

    doc.OnEditRedo();
    for (CAnimFrame* frame : f) {
        EXPECT_EQ(frame->m_wDelay, 30);
        EXPECT_FALSE(IsFrameInterlaced(*frame));
    }
    EXPECT_EQ(UndoText(), "Undo Modify Delay");
    doc.m_UndoManager.Clear();
    EXPECT_EQ(f[0]->GetRefCount(), 1);
}
