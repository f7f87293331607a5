// The select tool by real mouse events: what a click selects with Ctrl, Shift or neither, moving
// the selection as one undo step, handle and rotation drags, what a drag that ends without a
// change records, drags cancelled on the way, the cursor over a line's rotation handle, and the
// one cursor each move sets.
#include "EditViewSupport.h"

#include "common/EventCounter.h"
#include "common/QtTestRegistry.h"
#include "model/element/ElementBase.h"
#include "model/object/ItemGeometry.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/ShapePathGear.h"
#include "widgets/CommandIds.h"
#include "widgets/ResourceImages.h"

namespace {

// Drives the select tool with presses, moves and releases on a real view and checks what they
// leave in the selection, the geometry and the undo list. Each test builds its own session, adds
// items at banner coordinates and mostly puts them straight into the frame's selection list, so
// the setup is no click under test. ClientOf turns banner points into view points for the mouse
// events. BoxOf reaches the outline of an item's shape, whose doubles are compared beside the
// item's whole-number position; it gives null when the outline is of another kind.
CShapePathGear* BoxOf(CObjItem* item) {
    return dynamic_cast<CShapePathGear*>(item->GetObject()->GetContent()->GetPathGear());
}

} // namespace

class SelectToolTest : public QObject {
    Q_OBJECT
private slots:
    // The lists hold the selection in order, since an item added by a click goes to the end.
    void clicksSelect_data() {
        // Items A (0) and B (1); -1 clicks the empty banner.
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("after");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("plain on another") << QList<int>{0} << 1 << 0 << QList<int>{1};
        // The selection has to survive this press, or dragging one of several selected items would
        // move that one alone.
        QTest::newRow("plain keeps a selection it hits")
            << QList<int>{0, 1} << 0 << 0 << QList<int>{0, 1};
        QTest::newRow("plain on nothing") << QList<int>{0} << -1 << 0 << QList<int>{};
        QTest::newRow("ctrl deselects") << QList<int>{0, 1} << 0 << ctrl << QList<int>{1};
        // B was selected first, so A joins behind it: {1, 0}, not {0, 1}.
        QTest::newRow("ctrl adds") << QList<int>{1} << 0 << ctrl << QList<int>{1, 0};
        QTest::newRow("ctrl on nothing") << QList<int>{0} << -1 << ctrl << QList<int>{0};
        QTest::newRow("shift adds") << QList<int>{0} << 1 << shift << QList<int>{0, 1};
        // Shift only adds: an item already selected stays, and keeps its place in the order.
        QTest::newRow("shift on a selected one")
            << QList<int>{1, 0} << 0 << shift << QList<int>{1, 0};
    }
    void clicksSelect() {
        QFETCH(QList<int>, before);
        QFETCH(int, target);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, after);
        CEditViewSession s;
        CObjItem* items[] = {s.AddBox(10, 10, 30, 30), s.AddBox(100, 10, 30, 30)};
        for (int i : before)
            s.Frame()->m_SelList.AddTail(items[i]);
        // The boxes cover x 10 to 40 and 100 to 130, both y 10 to 40, so (70, 80) misses both,
        // while x 25 and 115 at y 25 are their centres.
        const QPoint at = target < 0 ? s.ClientOf(70, 80) : s.ClientOf(target ? 115 : 25, 25);
        s.Click(at, Qt::KeyboardModifiers(modifiers));
        std::vector<CObjItem*> expected;
        for (int i : after)
            expected.push_back(items[i]);
        QCOMPARE(s.Selection(), expected);
        // A change of selection is no undo step.
        QCOMPARE(s.UndoCount(), 0);
    }

    void draggingASelectionMovesItAllAsOneStep() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(10, 10, 30, 30);
        CObjItem* b = s.AddBox(100, 10, 30, 30);
        s.Frame()->m_SelList.AddTail(a);
        s.Frame()->m_SelList.AddTail(b);
        // The drag goes 7 right and 12 down, so A moves from (10, 10) to (17, 22) and B from x 100
        // to 107.
        s.Drag(s.ClientOf(20, 20), s.ClientOf(27, 32), 4);
        QCOMPARE(s.Selection(), (std::vector<CObjItem*>{a, b}));
        QCOMPARE(a->m_nX, 17);
        QCOMPARE(a->m_nY, 22);
        QCOMPARE(b->m_nX, 107);
        // The item and its outline each keep a position, and both must move and both must come
        // back on undo.
        QCOMPARE(BoxOf(b)->m_dLeft, 107.0);
        QCOMPARE(s.UndoCount(), 1);
        QCOMPARE(s.UndoText(), std::string("Undo Move Object(s)"));
        QVERIFY(!QWidget::mouseGrabber());
        // One undo has to bring back both items, as the whole drag is one step.
        s.Doc()->OnEditUndo();
        QCOMPARE(a->m_nX, 10);
        QCOMPARE(b->m_nX, 100);
        QCOMPARE(BoxOf(b)->m_dLeft, 100.0);
    }

    void aDragWhoseReleaseWasNotSeenEndsAtTheNextMove() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(10, 10, 30, 30);
        s.Press(s.ClientOf(20, 20));
        s.Move(s.ClientOf(25, 20), true);
        // A move without the button ends the drag where the last held move left it: A stays at 10
        // + 5 = 15, and neither 40 nor 60 pulls it further.
        s.Move(s.ClientOf(40, 20), false); // the button came up elsewhere
        s.Move(s.ClientOf(60, 20), false);
        QCOMPARE(a->m_nX, 15);
        QCOMPARE(s.UndoCount(), 1);
        QVERIFY(!QWidget::mouseGrabber());
    }

    void handleDragsRecordOnlyWhatMoved() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(10, 10, 30, 30);
        CObjItem* b = s.AddBox(100, 10, 30, 30);
        s.Frame()->m_SelList.AddTail(a);
        s.Frame()->m_SelList.AddTail(b);
        const QPoint corner = s.ClientOf(40, 40); // A's bottom-right handle
        // A press on a handle without a move: A alone selected, nothing recorded.
        s.Click(corner);
        // Pressing a handle of one item narrows a selection of two to that item.
        QCOMPARE(s.Selection(), std::vector<CObjItem*>{a});
        QCOMPARE(s.UndoCount(), 0);
        // Away and back to the start: one command all the same.
        s.Press(corner);
        // The drag has to leave the corner first: it is this move that sets it apart from the
        // plain click above, which records nothing.
        s.Move(s.ClientOf(50, 45), true);
        s.Move(corner, true);
        s.Release(corner);
        QCOMPARE(s.UndoCount(), 1);
        QCOMPARE(BoxOf(a)->m_dWidth, 30.0);
        // A real resize, and its undo.
        s.Drag(corner, s.ClientOf(60, 50));
        QCOMPARE(s.UndoCount(), 2);
        // The corner goes from x 40 to 60, so the width grows from 30 to 50, and the object's
        // whole-number width has to follow.
        QCOMPARE(BoxOf(a)->m_dWidth, 50.0);
        QCOMPARE(a->GetObject()->GetWidth(), 50);
        // Takes back only the resize; the away-and-back step is still on the list beneath it.
        s.Doc()->OnEditUndo();
        QCOMPARE(BoxOf(a)->m_dWidth, 30.0);
        QCOMPARE(a->GetObject()->GetWidth(), 30);
    }

    void aHandleDraggedToZeroWidthSnapsBack() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(10, 10, 30, 30);
        s.Frame()->m_SelList.AddTail(a);
        // The right handle onto the left edge, the bottom one onto the top: nothing to render.
        s.Drag(s.ClientOf(40, 25), s.ClientOf(10, 25));
        // This starts at the middle of the bottom edge of the full box, so it relies on the first
        // drag having snapped back.
        s.Drag(s.ClientOf(25, 40), s.ClientOf(25, 10));
        QCOMPARE(s.UndoCount(), 0);
        QCOMPARE(BoxOf(a)->m_dWidth, 30.0);
        QCOMPARE(BoxOf(a)->m_dHeight, 30.0);
        QCOMPARE(a->GetObject()->GetWidth(), 30);
        QCOMPARE(a->m_nX, 10);
    }

    void rotatingRecordsOneRotation() {
        CEditViewSession s(300, 200);
        CObjItem* a = s.AddBox(40, 80, 60, 20);
        s.Frame()->m_SelList.AddTail(a);
        // The rotation handle ends the arm from the centre (70, 90): half the width and 30 more.
        s.Press(s.ClientOf(130, 90));
        // The point is straight above the centre, a quarter turn from the handle's place on the
        // right, and a turn this way counts as plus 90. Only the direction matters: the pointer is
        // 50 from the centre, the handle 60.
        s.Move(s.ClientOf(70, 40), true);
        s.Release(s.ClientOf(70, 40));
        QCOMPARE(s.UndoCount(), 1);
        QCOMPARE(s.UndoText(), std::string("Undo Rotate Object"));
        QCOMPARE(a->GetObject()->GetContent()->m_dRotation, 90.0);
        // Turned upright, the 60 by 20 box makes the object taller than it is wide.
        QVERIFY(a->GetObject()->GetHeight() > a->GetObject()->GetWidth());
        s.Doc()->OnEditUndo();
        QCOMPARE(a->GetObject()->GetContent()->m_dRotation, 0.0);
    }

    // The three starting points pick the gesture: inside the box, on its bottom-right corner, and
    // on the end of the rotation arm.
    void escapeMidDragPutsEverythingBack_data() {
        QTest::addColumn<QPoint>("from"); // banner points of the box at (40, 80), 60 x 20
        QTest::addColumn<QPoint>("to");
        QTest::newRow("move") << QPoint(60, 90) << QPoint(85, 120);
        QTest::newRow("resize") << QPoint(100, 100) << QPoint(140, 130);
        QTest::newRow("rotate") << QPoint(130, 90) << QPoint(70, 40);
    }
    void escapeMidDragPutsEverythingBack() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        CEditViewSession s(300, 200);
        CObjItem* a = s.AddBox(40, 80, 60, 20);
        s.Frame()->m_SelList.AddTail(a);
        const CElementBase* element = a->GetObject()->GetContent();
        // Reads the values afresh at each call. They are compared exactly, so a cancel has to put
        // back the saved numbers; reversing the steps could leave rounding errors.
        auto state = [&] {
            const CShapePathGear* box = BoxOf(a);
            return QList<double>{double(a->m_nX),      double(a->m_nY),
                                 box->m_dLeft,         box->m_dTop,
                                 box->m_dWidth,        box->m_dHeight,
                                 element->m_dScaleX,   element->m_dScaleY,
                                 element->m_dRotation, double(a->GetObject()->GetWidth())};
        };
        const QList<double> before = state();
        s.View()->setFocus();
        s.Press(s.ClientOf(from.x(), from.y()));
        // Stops halfway first, so that the cancel has more than one move to take back.
        s.Move(s.ClientOf((from.x() + to.x()) / 2, (from.y() + to.y()) / 2), true);
        s.Move(s.ClientOf(to.x(), to.y()), true);
        // Without this, a drag that never started would pass as one put back perfectly.
        QVERIFY(state() != before);
        QTest::keyClick(s.View(), Qt::Key_Escape);
        QCOMPARE(state(), before);
        QVERIFY(!QWidget::mouseGrabber());
        // The rest of the gesture is no drag.
        s.Move(s.ClientOf(to.x() + 5, to.y()), true);
        s.Release(s.ClientOf(to.x() + 5, to.y()));
        QCOMPARE(state(), before);
        QCOMPARE(s.UndoCount(), 0);
        // A cancelled drag must not leave the document asking to be saved.
        QVERIFY(!s.Doc()->IsModified());
        (void)s.Viewport()->grab();
    }

    void hoveringTheRotationHandleOfALineShowsTurning() {
        CEditViewSession s;
        auto* line = new CLinePathGear;
        line->Start() = {20, 40};
        line->End() = {80, 60};
        TRefHolder<CShapeElement> element(new CShapeElement);
        element->m_dStrokeWidth = 2;
        element->SetPathGear(line);
        CObjItem* item = NewShapeItem(*s.Doc(), element.get());
        s.Frame()->m_ObjList.AddTail(item);
        s.Frame()->m_SelList.AddTail(item);
        double bounds[4];
        element->GetScaledBounds(bounds);
        // The handle's place is worked out from the element's bounds and rotation, so no pixel
        // position has to be kept in step here.
        const POINT knob = GetRotateHandle(bounds, element->m_dRotation, 1, POINT{0, 0}).end;
        const QCursor turning = ResourceCursor(kRotateCursorId);
        s.Move(s.ClientOf(knob.x, knob.y), false);
        // Both resource cursors report the same bitmap shape, so only their pictures can tell
        // turning from pointing.
        QCOMPARE(s.Viewport()->cursor().pixmap().toImage(), turning.pixmap().toImage());
        QCOMPARE(s.Viewport()->cursor().hotSpot(), turning.hotSpot());
        // Its end points keep the point cursor.
        s.Move(s.ClientOf(80, 60), false);
        QCOMPARE(s.Viewport()->cursor().pixmap().toImage(),
                 ResourceCursor(kPointCursorId).pixmap().toImage());
    }

    // A move sets the cursor once, to the one its point shows, hovering or dragging.
    void eachMoveSetsTheCursorOnce_data() {
        // The box covers x 20 to 60 and y 20 to 50: (30, 30) is inside it, (60, 50) is its
        // bottom-right handle and (150, 80) is clear of it.
        QTest::addColumn<QPoint>("pressed"); // banner point pressed first; (-1, -1) hovers
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<int>("shape");
        const QPoint none(-1, -1);
        QTest::newRow("over nothing") << none << QPoint(150, 80) << int(Qt::ArrowCursor);
        QTest::newRow("over the box") << none << QPoint(30, 30) << int(Qt::SizeAllCursor);
        QTest::newRow("over a handle") << none << QPoint(60, 50) << int(Qt::SizeFDiagCursor);
        QTest::newRow("moving") << QPoint(30, 30) << QPoint(34, 33) << int(Qt::SizeAllCursor);
        QTest::newRow("dragging a handle")
            << QPoint(60, 50) << QPoint(70, 60) << int(Qt::SizeFDiagCursor);
    }
    void eachMoveSetsTheCursorOnce() {
        QFETCH(QPoint, pressed);
        QFETCH(QPoint, moved);
        QFETCH(int, shape);
        CEditViewSession s;
        s.Frame()->m_SelList.AddTail(s.AddBox(20, 20, 40, 30));
        const bool held = pressed.x() >= 0;
        if (held)
            s.Press(s.ClientOf(pressed.x(), pressed.y()));
        // Counting starts after the press, so a cursor set by the press itself is left out.
        CEventCounter changes(s.Viewport(), QEvent::CursorChange);
        for (int i = 1; i <= 2; ++i) {
            // The second move is one pixel lower, so it is a real move over the same target. The
            // count must go from 1 to 2: setting the cursor twice in a move, or skipping it, both
            // fail.
            s.Move(s.ClientOf(moved.x(), moved.y() + i - 1), held);
            QCOMPARE(changes.count, i);
            QCOMPARE(int(s.Viewport()->cursor().shape()), shape);
        }
        // Ends the drag at the point of the last move, before the session goes.
        if (held)
            s.Release(s.ClientOf(moved.x(), moved.y() + 1));
    }

    void choosingAToolMidDragSnapsBackAndLetsGo() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(10, 10, 30, 30);
        s.Frame()->m_SelList.AddTail(a);
        s.Press(s.ClientOf(40, 40));
        s.Move(s.ClientOf(70, 60), true);
        // Shows that the drag is under way before the tool changes: 30 wide plus 30 to the right
        // is 60.
        QCOMPARE(BoxOf(a)->m_dWidth, 60.0);
        // Choosing a tool has to end the drag as a cancel, with the old width back and the mouse
        // let go, before the button comes up.
        s.Command(ID_SHAPE_FIRST);
        QCOMPARE(BoxOf(a)->m_dWidth, 30.0);
        QVERIFY(!QWidget::mouseGrabber());
        // The late release belongs to no drag any more and must not record a step.
        s.Release(s.ClientOf(70, 60));
        QCOMPARE(s.UndoCount(), 0);
        (void)s.Viewport()->grab();
    }
};

VANTORA_QTEST(SelectToolTest)
#include "SelectToolTest.moc"
