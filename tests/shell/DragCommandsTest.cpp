// Commands and keys that come while a drag holds the mouse: Undo takes back the drag alone, as
// Escape does; other commands end the drag first, so the undo list only ever holds states the
// document had, an object taken away by an undo can be brought back, and the clipboard gets the
// object as the document has it.
#include "EditViewSupport.h"

#include "common/QtTestRegistry.h"
#include "model/element/ElementBase.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/ShapePathGear.h"
#include "widgets/CommandIds.h"

namespace {

// Everything a drag can change of the item: position, outline, scales, turn and rendered size.
QList<double> DragState(CObjItem* item) {
    const CElementBase* element = item->GetObject()->GetContent();
    QList<double> state{double(item->m_nX),
                        double(item->m_nY),
                        element->m_dScaleX,
                        element->m_dScaleY,
                        element->m_dRotation,
                        double(item->GetObject()->GetWidth()),
                        double(item->GetObject()->GetHeight())};
    double xs[8], ys[8];
    const double none = 1.0, flat = 0.0;
    const CPathGear* outline = element->GetPathGear();
    outline->GetHandlePoints(&none, &none, &flat, xs, ys);
    for (int i = 0; i < outline->GetHandleCount(); ++i)
        state << xs[i] << ys[i];
    return state;
}

// The drags of the select tool on a box drawn at (40, 80), 60 x 20, or on a line from (40, 80)
// to (100, 100); the press and the two points the mouse moves through.
struct SDragCase {
    const char* name;
    bool line;
    QPoint from, via, to;
};

const SDragCase kDragCases[] = {
    {"move", false, {60, 90}, {70, 100}, {85, 120}},
    {"resize", false, {100, 100}, {120, 110}, {140, 130}},
    {"rotate", false, {130, 90}, {100, 60}, {70, 40}},
    {"line end", true, {100, 100}, {120, 90}, {140, 70}},
};

void AddDragRows() {
    QTest::addColumn<int>("drag");
    for (int i = 0; i < int(std::size(kDragCases)); ++i)
        QTest::newRow(kDragCases[i].name) << i;
}

// Draws the case's object with its tool, as one "Add" step, and leaves it selected with the
// select tool active and the view focused.
CObjItem* DrawCaseObject(CEditViewSession& s, const SDragCase& c) {
    if (c.line) {
        s.Command(ID_LINE_TOOL);
        s.Click(s.ClientOf(40, 80));
        s.Move(s.ClientOf(100, 100), false);
        s.Click(s.ClientOf(100, 100));
    } else {
        s.Command(ID_SHAPE_FIRST);
        s.Drag(s.ClientOf(40, 80), s.ClientOf(100, 100));
    }
    s.Session().Frame()->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(s.Session().Frame())); }();
    s.View()->setFocus();
    // The keys' actions are enabled by the update pass the event loop runs.
    QCoreApplication::processEvents();
    return s.Frame()->m_ObjList.GetTail();
}

void PressAndMove(CEditViewSession& s, const SDragCase& c) {
    s.Press(s.ClientOf(c.from.x(), c.from.y()));
    s.Move(s.ClientOf(c.via.x(), c.via.y()), true);
}

void MoveAndRelease(CEditViewSession& s, const SDragCase& c) {
    s.Move(s.ClientOf(c.to.x(), c.to.y()), true);
    s.Release(s.ClientOf(c.to.x(), c.to.y()));
}

} // namespace

class DragCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void anUndoMidDragCancelsTheDragAlone_data() { AddDragRows(); }
    void anUndoMidDragCancelsTheDragAlone() {
        QFETCH(int, drag);
        const SDragCase& c = kDragCases[drag];
        CEditViewSession s(300, 200);
        CObjItem* item = DrawCaseObject(s, c);
        QVERIFY(item);
        const QList<double> before = DragState(item);
        PressAndMove(s, c);
        QVERIFY(DragState(item) != before);
        // The key, as the user presses it, with the button still down.
        QTest::keyClick(s.View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DragState(item), before);
        QVERIFY(!QWidget::mouseGrabber());
        MoveAndRelease(s, c);
        QCOMPARE(DragState(item), before);
        QCOMPARE(s.UndoCount(), 1);
        QCOMPARE(s.Doc()->m_UndoManager.GetRedoCount(), 0);
        // The step before the drag waits for the next Undo.
        QTest::keyClick(s.View(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        QTest::keyClick(s.View(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(s.Items(), std::vector<CObjItem*>{item});
        QCOMPARE(DragState(item), before);
    }

    // However the object leaves the frame during a drag, the release records nothing for it.
    void aDragReleasedOverAnObjectGoneFromTheFrameRecordsNothing() {
        const SDragCase& c = kDragCases[0];
        CEditViewSession s(300, 200);
        CObjItem* item = DrawCaseObject(s, c);
        const QList<double> before = DragState(item);
        PressAndMove(s, c);
        s.Doc()->OnEditUndo();
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        MoveAndRelease(s, c);
        QCOMPARE(s.UndoCount(), 0);
        s.Doc()->OnEditRedo();
        QCOMPARE(DragState(item), before);
    }

    // Undo takes back the creation under way; Delete ends it before it deletes.
    void aCreationMidDragEndsAtACommand_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("undo") << int(Qt::Key_Z);
        QTest::newRow("delete") << int(Qt::Key_Delete);
    }
    void aCreationMidDragEndsAtACommand() {
        QFETCH(int, key);
        CEditViewSession s(300, 200);
        SMessageLog yes(IDYES);
        CObjItem* first = DrawCaseObject(s, kDragCases[0]);
        s.Command(ID_SHAPE_FIRST);
        s.View()->setFocus();
        s.Press(s.ClientOf(150, 20));
        s.Move(s.ClientOf(200, 60), true);
        QTest::keyClick(s.View(), Qt::Key(key),
                        key == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier);
        s.Move(s.ClientOf(220, 70), true);
        s.Release(s.ClientOf(220, 70));
        QVERIFY(!QWidget::mouseGrabber());
        if (key == Qt::Key_Z) {
            QCOMPARE(s.Items(), std::vector<CObjItem*>{first});
            QCOMPARE(s.UndoCount(), 1);
        } else {
            QVERIFY(s.Frame()->m_ObjList.IsEmpty());
            QCOMPARE(s.UndoText(), std::string("Undo Delete"));
            s.Doc()->OnEditUndo();
            QCOMPARE(s.Items(), std::vector<CObjItem*>{first});
        }
    }

    void cutOrCopyMidDragTakesTheDocumentsObject_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("copy") << int(Qt::Key_C);
        QTest::newRow("cut") << int(Qt::Key_X);
    }
    void cutOrCopyMidDragTakesTheDocumentsObject() {
        QFETCH(int, key);
        const SDragCase& c = kDragCases[1]; // the resize
        CEditViewSession s(300, 200);
        SLocalClipboard local;
        SMessageLog yes(IDYES);
        CObjItem* item = DrawCaseObject(s, c);
        const QList<double> before = DragState(item);
        PressAndMove(s, c);
        QTest::keyClick(s.View(), Qt::Key(key), Qt::ControlModifier);
        MoveAndRelease(s, c);
        QTest::keyClick(s.View(), Qt::Key_V, Qt::ControlModifier);
        CObjItem* pasted = s.Frame()->m_ObjList.GetTail();
        QVERIFY(pasted && pasted != item);
        QCOMPARE(DragState(pasted), before);
        if (key == Qt::Key_C)
            QCOMPARE(DragState(item), before);
    }

    // Arrow keys during a drag: every undo step restores a state the object really had, and
    // the last one the state from before the drag.
    void arrowKeysMidDragLeaveOnlyRealStates_data() { AddDragRows(); }
    void arrowKeysMidDragLeaveOnlyRealStates() {
        QFETCH(int, drag);
        const SDragCase& c = kDragCases[drag];
        CEditViewSession s(300, 200);
        CObjItem* item = DrawCaseObject(s, c);
        const int steps = s.UndoCount();
        QList<QList<double>> seen{DragState(item)};
        PressAndMove(s, c);
        seen << DragState(item);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(s.View(), Qt::Key_Right);
            seen << DragState(item);
        }
        MoveAndRelease(s, c);
        seen << DragState(item);
        QVERIFY(!QWidget::mouseGrabber());
        while (s.UndoCount() > steps) {
            s.Doc()->OnEditUndo();
            QVERIFY2(seen.contains(DragState(item)), s.UndoText().c_str());
        }
        QCOMPARE(DragState(item), seen.front());
    }
};

VANTORA_QTEST(DragCommandsTest)
#include "DragCommandsTest.moc"
