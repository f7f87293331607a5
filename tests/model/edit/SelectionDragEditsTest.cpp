// Edits of the selected objects: a handle or rotation drag applied whole from its start and
// ended with one command or put back, a dragged move ended the same way, the arrow-key move,
// and the colour picks that change only solid paints.
#include "model/document/DocTestUtil.h"

#include "common/LastOf.h"
#include "dib/Compositing.h"

#include "model/edit/ElementDrag.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/edit/SelectionEdits.h"
#include "model/element/ShapeElement.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/RefHolder.h"

#include <climits>

class SelectionDragEdits : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        // The document receives the frame here; the fixture keeps a plain pointer to reach its
        // object and selection lists.
        frame = new CAnimFrame;
        doc.AddFrame(frame);
    }
    // A filled rectangle, bevel off, at (x, y), on top of the frame.
    CObjItem* AddBox(double x, double y, double w, double h) {
        TRefHolder<CShapeElement> element(new CShapeElement);
        // Without a bevel the image is as wide as its outline, so the tests can expect 30 pixels
        // for a width of 30.
        element->m_nBevelOn = 0;
        CShapeElement* shape = element.get();
        CShapePathGear* box = CreateShapePathGear(PathGearType::Rectangle, w, h);
        // The outline is placed before the item is made from it, so the item starts out at the
        // same position as its outline.
        box->m_dLeft = x;
        box->m_dTop = y;
        shape->SetPathGear(box);
        CObjItem* item = NewShapeItem(doc, shape);
        frame->m_ObjList.AddTail(item);
        return item;
    }
    // Gives null for an item whose content is not a shape. Box() uses the result unchecked, so it
    // is for items made by AddBox.
    static CShapeElement* Shape(CObjItem* item) {
        return dynamic_cast<CShapeElement*>(item->GetObject()->GetContent());
    }
    static CShapePathGear* Box(CObjItem* item) {
        return dynamic_cast<CShapePathGear*>(Shape(item)->GetPathGear());
    }
    std::string UndoText() const { return doc.m_UndoManager.GetUndoMenuState().text; }

    CAnimFrame* frame = nullptr;
};

TEST_F(SelectionDragEdits, AHandleDragAppliesTheWholeDragAndEndsInOneCommand) {
    CObjItem* item = AddBox(10, 10, 30, 20);
    CElementDrag drag(item, 4); // bottom-right
    // A drag that has not moved has nothing to record. Finishing it returns false and still leaves
    // it usable for the steps below.
    EXPECT_FALSE(drag.Finish(doc));
    drag.DragTo(70, 50);
    drag.DragTo(50, 40); // not added to the first step
    // The left edge stays at 10 and the last point is 50, so the width is 50 - 10 = 40; the height
    // is 40 - 10 = 30. Adding both steps up would give a larger box.
    EXPECT_EQ(Box(item)->m_dWidth, 40.0);
    EXPECT_EQ(Box(item)->m_dHeight, 30.0);
    EXPECT_EQ(item->GetObject()->GetWidth(), 30); // the image waits for the end
    ASSERT_TRUE(drag.Finish(doc));
    EXPECT_EQ(item->GetObject()->GetWidth(), 40);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Resize Object");
    EXPECT_TRUE(doc.IsModified());
    // Undo has to render again as well, or the outline would be 30 wide under an image of 40.
    doc.OnEditUndo();
    EXPECT_EQ(Box(item)->m_dWidth, 30.0);
    EXPECT_EQ(item->GetObject()->GetWidth(), 30);
}

TEST_F(SelectionDragEdits, ADragThatCannotBeKeptPutsTheElementBack) {
    // One item serves both cases, so the second starts from what the first put back.
    CObjItem* item = AddBox(10, 10, 30, 20);
    struct {
        int handle;
        double x, y;
        bool limit;
    } cases[] = {{3, 10, 20, false},       // the right edge onto the left: nothing to render
                 {4, 40000, 30000, true}}; // a render larger than a project may hold
    for (const auto& c : cases) {
        CElementDrag drag(item, c.handle);
        drag.DragTo(c.x, c.y);
        // Filled only when a limit is the reason. A drag down to nothing is dropped without a
        // word, while 40000 - 10 = 39990 pixels of width is explained to the user.
        std::string refusal;
        EXPECT_FALSE(drag.Finish(doc, &refusal));
        EXPECT_EQ(refusal.empty(), !c.limit);
        EXPECT_EQ(Box(item)->m_dWidth, 30.0);
        EXPECT_EQ(Box(item)->m_dHeight, 20.0);
        EXPECT_EQ(item->GetObject()->GetWidth(), 30);
    }
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(SelectionDragEdits, TurningRecordsTheRotationBeforeTheDrag) {
    CObjItem* item = AddBox(40, 80, 60, 20);
    // Set directly and without a render, so the drag starts from 30 degrees and not from the
    // default. Undo must return to this value.
    Shape(item)->SetRotation(30);
    CElementDrag drag(item, kRotateHandle);
    // The box spans 40 to 100 across and 80 to 100 down, so its centre is (70, 90). The angle
    // comes from the pointer's direction, not from an amount added to the 30 degrees.
    drag.DragTo(70, 20); // straight above the centre
    ASSERT_TRUE(drag.Finish(doc));
    EXPECT_EQ(Shape(item)->m_dRotation, 90.0);
    EXPECT_EQ(UndoText(), "Undo Rotate Object");
    POINT origin{};
    Shape(item)->GetRenderOrigin(&origin);
    // Turning keeps the centre but moves the image's corner: upright, the 60 x 20 box has its
    // corner near (60, 60) instead of (40, 80). The item must follow.
    EXPECT_EQ(item->m_nX, origin.x);
    doc.OnEditUndo();
    EXPECT_EQ(Shape(item)->m_dRotation, 30.0);
}

TEST_F(SelectionDragEdits, AMoveRecordsWhereItStartedOrPutsTheItemsBack) {
    CObjItem* a = AddBox(10, 10, 5, 5);
    CObjItem* b = AddBox(20, 10, 5, 5);
    CObjItem* still = AddBox(40, 10, 5, 5);
    // Selected in the opposite order to the frame's list, so the move cannot depend on the two
    // orders agreeing.
    frame->m_SelList.AddTail(b);
    frame->m_SelList.AddTail(a);
    // The cancelled pass comes first because it must leave the history empty and the items at
    // their starting places for the finished pass.
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "finished");
        CSelectionMove move(*frame);
        move.MoveBy(POINT{3, 0});
        // Unlike DragTo, these steps add up: 3 + 4 = 7, which takes a from 10 to 17 and the
        // outline of b from 20 to 27.
        move.MoveBy(POINT{4, -2});
        EXPECT_EQ(a->m_nX, 17);
        EXPECT_EQ(Box(b)->m_dLeft, 27.0);
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0); // nothing until the end
        EXPECT_FALSE(doc.IsModified());
        if (cancelled) {
            move.Restore();
            move.Finish(doc); // ended: nothing left to record
            EXPECT_EQ(a->m_nX, 10);
            EXPECT_EQ(b->m_nY, 10);
            EXPECT_EQ(Box(b)->m_dLeft, 20.0);
            EXPECT_EQ(Box(b)->m_dTop, 10.0);
            EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
            EXPECT_FALSE(doc.IsModified());
        } else {
            move.Finish(doc);
            EXPECT_EQ(UndoText(), "Undo Move Object(s)");
            EXPECT_TRUE(doc.IsModified());
            // One Undo takes back both steps for both items, since the command runs from the start
            // of the move to its end.
            doc.OnEditUndo();
            EXPECT_EQ(a->m_nX, 10);
            EXPECT_EQ(Box(b)->m_dLeft, 20.0);
        }
        EXPECT_EQ(still->m_nX, 40);
    }
}

TEST_F(SelectionDragEdits, ArrowMovesAreOneCommandEachAndStopAtTheRange) {
    CObjItem* a = AddBox(10, 10, 5, 5);
    CObjItem* b = AddBox(20, 10, 5, 5);
    // Nothing is selected yet, so no empty step may reach the history.
    MoveSelectedObjects(doc, *frame, POINT{3, 0});
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    frame->m_SelList.AddTail(a);
    frame->m_SelList.AddTail(b);
    MoveSelectedObjects(doc, *frame, POINT{3, -2});
    EXPECT_EQ(a->m_nX, 13);
    EXPECT_EQ(b->m_nY, 8);
    EXPECT_EQ(Box(b)->m_dLeft, 23.0);
    EXPECT_EQ(UndoText(), "Undo Move Object(s)");
    // The update names the frame whose objects moved.
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintObjects, frame}));
    doc.OnEditUndo();
    EXPECT_EQ(a->m_nX, 10);
    EXPECT_EQ(Box(b)->m_dLeft, 20.0);

    // Only the item's position is put near the limit; its outline stays at 10. Adding 5 to INT_MAX
    // - 1 would overflow an int, so the move has to stop at INT_MAX.
    a->m_nX = INT_MAX - 1;
    MoveSelectedObjects(doc, *frame, POINT{5, 0});
    EXPECT_EQ(a->m_nX, INT_MAX);
}

TEST_F(SelectionDragEdits, ColourPicksChangeSolidPaintsOfVectorObjectsOnly) {
    CObjItem* solid = AddBox(0, 0, 5, 5);
    CObjItem* unfilled = AddBox(10, 0, 5, 5);
    // Without a fill but with a stroke, this box is the opposite of the first, so each pick has
    // one object to change and one to pass over.
    Shape(unfilled)->m_bFilled = 0;
    Shape(unfilled)->m_dStrokeWidth = 2;
    CObjItem* gradient = AddBox(20, 0, 5, 5);
    Shape(gradient)->m_FillPaint.m_nKind = RenderPaint::kGradient;
    // An object with pixels instead of a shape: it is in the selection but has no paint to change,
    // and the picks must pass over it.
    CObjItem* image = NewImageItem(DibPtr(CreateSolidDib(2, 2, RGB(1, 1, 1), 255)), POINT{0, 0});
    frame->m_ObjList.AddTail(image);
    for (CObjItem* item : {solid, unfilled, gradient, image})
        frame->m_SelList.AddTail(item);
    const COLORREF before = Shape(gradient)->m_FillPaint.m_crColor;

    const COLORREF red = RGB(250, 10, 20); // no default colour
    // True because at least one selected object changed; the ones passed over do not make the pick
    // fail.
    EXPECT_TRUE(PickFillColour(doc, *frame, red));
    EXPECT_EQ(Shape(solid)->m_FillPaint.m_crColor, red);
    EXPECT_NE(Shape(unfilled)->m_FillPaint.m_crColor, red);
    EXPECT_EQ(Shape(gradient)->m_FillPaint.m_crColor, before);
    EXPECT_EQ(UndoText(), "Undo Modify Fill Color");
    EXPECT_FALSE(PickFillColour(doc, *frame, red)); // nothing differs now
    EXPECT_TRUE(PickStrokeColour(doc, *frame, red));
    EXPECT_EQ(Shape(unfilled)->m_StrokePaint.m_crColor, red);
    EXPECT_NE(Shape(solid)->m_StrokePaint.m_crColor, red); // no stroke
    // Two picks changed something. The repeated fill pick returned false and left no step.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 2);
    // The first Undo takes back the stroke colour and the second the fill colour.
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_NE(Shape(solid)->m_FillPaint.m_crColor, red);
}
