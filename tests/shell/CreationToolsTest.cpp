// The creation tools by real mouse events: what each makes with its undo caption and name, the
// drags and clicks that make nothing, the rubber bands between clicks, polygons, symbols of
// both sets, and tools given up half-way.
#include "EditViewSupport.h"

#include "common/QtTestRegistry.h"
#include "model/element/ElementBase.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/ShapePathGear.h"
#include "model/text/SymbolFonts.h"
#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"
#include "shell/ProgressStatusBar.h"
#include "widgets/CommandIds.h"

namespace {

// Item, object and content are followed without a null check, so callers pass an item that is in
// the list; most then cast the result to the outline class they expect.
CPathGear* OutlineOf(CObjItem* item) {
    return item->GetObject()->GetContent()->GetPathGear();
}

// The command that picks the symbol of the set (0, 1) with the character code 0xF000 + code.
UINT SymbolCommand(int set, int code) {
    // The first two numbers add up to the symbol's type, the third is the set's offset to
    // commands. In set 0, code 0x41 gives 1023 + 65 = 1088 and command 46359; in set 1, code 0x42
    // gives 2047 + 66 = 2113 and command 47360.
    return set == 0 ? UINT(1023 + code + 45271) : UINT(2047 + code + 45247);
}

} // namespace

// Each test opens its own session, but ToolDragState() is reached without one, so a drawing given
// up must clear it or the next tool would start with old points.
class CreationToolsTest : public QObject {
    Q_OBJECT
private slots:
    void shapesFromDragsEitherWay() {
        CEditViewSession s;
        const struct {
            QPoint from, to;
        } drags[] = {{{10, 12}, {50, 40}}, {{50, 40}, {10, 12}}, {{10, 40}, {50, 12}}};
        for (const auto& d : drags) {
            // The tool is chosen anew for each drag because the mode falls back to 0 once a shape
            // is made.
            s.Command(ID_SHAPE_FIRST + 2); // Ellipse
            s.Drag(s.ClientOf(d.from.x(), d.from.y()), s.ClientOf(d.to.x(), d.to.y()));
            CObjItem* made = s.Frame()->m_ObjList.GetTail();
            QVERIFY(made);
            auto* box = dynamic_cast<CShapePathGear*>(OutlineOf(made));
            QVERIFY(box);
            QCOMPARE(box->GetType(), int(PathGearType::Ellipse));
            // All three drags span the same box, so left and top are the smaller coordinates and
            // the size is 50 - 10 by 40 - 12, whichever way the mouse went.
            QCOMPARE(box->m_dLeft, 10.0);
            QCOMPARE(box->m_dTop, 12.0);
            QCOMPARE(box->m_dWidth, 40.0);
            QCOMPARE(box->m_dHeight, 28.0);
            QCOMPARE(s.Selection(), std::vector<CObjItem*>{made});
            QCOMPARE(s.View()->GetMode(), 0);
            QVERIFY(!QWidget::mouseGrabber());
        }
        QCOMPARE(s.UndoCount(), 3);
        QCOMPARE(s.UndoText(), std::string("Undo Add Shape"));
        QVERIFY(s.Frame()->m_ObjList.GetTail()->GetObject()->m_strName.rfind("Shape - ", 0) == 0);
        // One undo takes back one shape, the last, leaving two of the three.
        s.Doc()->OnEditUndo();
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
    }

    void clicksAndMovesWithinOnePixelMakeNothing() {
        CEditViewSession s;
        // Enlarged, one banner pixel covers several view pixels, so the moves of 1 around `at`
        // below change the mouse position without leaving that pixel.
        QVERIFY(s.View()->SetZoom(3));
        const QPoint at = s.ClientOf(30, 30); // the middle of the enlarged pixel
        s.Command(ID_SHAPE_FIRST);
        s.Click(at);
        s.Drag(at - QPoint(1, 1), at + QPoint(1, 1));
        s.Command(ID_LINE_TOOL);
        s.Click(at);
        s.Move(at + QPoint(1, 0), false);
        s.Click(at + QPoint(1, 0));
        s.Command(ID_CURVE3_TOOL);
        for (int i = 0; i < 3; ++i)
            s.Click(at);
        s.Command(ID_SELECT_TOOL);
        QCOMPARE(s.UndoCount(), 0);
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        QVERIFY(!QWidget::mouseGrabber());
    }

    void linesAndCurvesFollowTheMouseBetweenClicks() {
        CEditViewSession s;
        const struct {
            UINT tool;
            int clicks;
            const char* caption;
            const char* name;
        } cases[] = {{ID_LINE_TOOL, 2, "Undo Add Line", "Line - "},
                     {ID_CURVE3_TOOL, 3, "Undo Add Curve", "Curve - "},
                     {ID_CURVE4_TOOL, 4, "Undo Add Curve", "Curve - "}};
        // In click order: start, end, then control points. The x values all differ, so comparing x
        // alone shows which click became which handle.
        const QPoint points[] = {{10, 10}, {90, 20}, {40, 70}, {60, 5}};
        for (const auto& c : cases) {
            s.Command(c.tool);
            for (int i = 0; i < c.clicks; ++i) {
                if (i > 0) {
                    // The button is up between clicks; the mouse holds the last click's point.
                    s.Move(s.ClientOf(points[i].x() - 3, points[i].y() + 2), false);
                    s.Move(s.ClientOf(points[i].x(), points[i].y()), false);
                    // The viewport keeps the mouse between clicks though no button is down;
                    // otherwise moves outside it would be lost to the rubber band.
                    QCOMPARE(QWidget::mouseGrabber(), s.Viewport());
                }
                s.Click(s.ClientOf(points[i].x(), points[i].y()));
            }
            QVERIFY(!QWidget::mouseGrabber());
            CObjItem* made = s.Frame()->m_ObjList.GetTail();
            QVERIFY(made);
            QCOMPARE(s.UndoText(), std::string(c.caption));
            QVERIFY(made->GetObject()->m_strName.rfind(c.name, 0) == 0);
            const int handles = OutlineOf(made)->GetHandleCount();
            QCOMPARE(handles, c.clicks);
            // Handles run start, control points, end; clicks place start, end, controls.
            double xs[8], ys[8];
            made->GetObject()->GetContent()->GetHandlePoints(xs, ys);
            QCOMPARE(xs[0], 10.0);
            // The second click, x = 90, is the end and so the last handle; a cubic's third and
            // fourth clicks, 40 and 60, become handles 1 and 2.
            QCOMPARE(xs[handles - 1], 90.0);
            if (c.clicks == 3)
                QCOMPARE(xs[1], 40.0);
            if (c.clicks == 4) {
                QCOMPARE(xs[1], 40.0);
                QCOMPARE(xs[2], 60.0);
            }
            QCOMPARE(s.View()->GetMode(), 0);
        }
    }

    void polygonsByClicksAndFreehand() {
        CEditViewSession s;
        s.Command(ID_POLYGON_TOOL);
        s.Click(s.ClientOf(10, 10));
        s.Click(s.ClientOf(50, 10));
        s.Move(s.ClientOf(45, 45), false); // rubber band only
        s.Click(s.ClientOf(50, 50));
        // The double-click adds its own point once and closes the drawing: three clicks and this
        // make 4. The move to (45, 45) must not count.
        s.DoubleClick(s.ClientOf(10, 50));
        QCOMPARE(s.UndoText(), std::string("Undo Add Polygon"));
        auto* polygon = dynamic_cast<CPolygonPathGear*>(OutlineOf(s.Frame()->m_ObjList.GetTail()));
        QVERIFY(polygon);
        QCOMPARE(polygon->GetPointCount(), 4);
        QVERIFY(!QWidget::mouseGrabber());

        // Freehand: one point per move however small, then finished by a double-click.
        s.Command(ID_POLYGON_TOOL);
        s.Press(s.ClientOf(100, 10));
        // With the button down the press gives one point and the five moves one each. The release
        // is at the last move's point, (105, 25), and adds none; the double-click brings the total
        // to 7.
        for (int i = 1; i <= 5; ++i)
            s.Move(s.ClientOf(100 + i, 10 + 3 * i), true);
        s.Release(s.ClientOf(105, 25));
        s.DoubleClick(s.ClientOf(90, 40));
        polygon = dynamic_cast<CPolygonPathGear*>(OutlineOf(s.Frame()->m_ObjList.GetTail()));
        QVERIFY(polygon);
        QCOMPARE(polygon->GetPointCount(), 7);
        QCOMPARE(s.UndoCount(), 2);
    }

    // The points span 20 to 22 in both directions, which is too small to keep. The tool stays
    // chosen after the discard, so new clicks go on without another command.
    void aPolygonSpanningTwoPixelsIsDiscarded() {
        CEditViewSession s;
        s.Command(ID_POLYGON_TOOL);
        s.Click(s.ClientOf(20, 20));
        s.Click(s.ClientOf(22, 20));
        s.DoubleClick(s.ClientOf(21, 22));
        QCOMPARE(s.UndoCount(), 0);
        QVERIFY(!QWidget::mouseGrabber());
        // The next click starts a new polygon.
        s.Click(s.ClientOf(60, 20));
        s.Click(s.ClientOf(90, 20));
        s.DoubleClick(s.ClientOf(75, 60));
        QCOMPARE(s.UndoCount(), 1);
        auto* polygon = dynamic_cast<CPolygonPathGear*>(OutlineOf(s.Frame()->m_ObjList.GetTail()));
        // Three, not six: the discarded points are not carried into the new polygon.
        QCOMPARE(polygon->GetPointCount(), 3);
    }

    // Each row stops short of a finished drawing: a line needs 2 clicks, a cubic 4, and a polygon
    // a double-click.
    void toolsGivenUpHalfWayLeaveNothing_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("how"); // 0 another tool, 1 Escape
        QTest::newRow("polygon, another tool") << int(ID_POLYGON_TOOL) << 2 << 0;
        QTest::newRow("line, another tool") << int(ID_LINE_TOOL) << 1 << 0;
        QTest::newRow("cubic, Escape") << int(ID_CURVE4_TOOL) << 2 << 1;
        QTest::newRow("polygon, Escape") << int(ID_POLYGON_TOOL) << 3 << 1;
    }
    void toolsGivenUpHalfWayLeaveNothing() {
        QFETCH(int, tool);
        QFETCH(int, clicks);
        QFETCH(int, how);
        CEditViewSession s;
        s.Command(UINT(tool));
        for (int i = 0; i < clicks; ++i) {
            // The points zigzag, (10, 10), (40, 30), (70, 10), so they lie well apart and only the
            // giving up can keep the drawing from being added.
            s.Move(s.ClientOf(10 + 30 * i, 10 + 20 * (i % 2)), false);
            s.Click(s.ClientOf(10 + 30 * i, 10 + 20 * (i % 2)));
        }
        s.Move(s.ClientOf(80, 70), false);
        QCOMPARE(QWidget::mouseGrabber(), s.Viewport());
        if (how == 1)
            QTest::keyClick(s.View(), Qt::Key_Escape);
        else
            s.Command(ID_SHAPE_FIRST);
        QVERIFY(!QWidget::mouseGrabber());
        // Checked apart from the document: leftovers here would not show in the list until the
        // next drawing used them.
        QCOMPARE(ToolDragState().flags, 0u);
        QVERIFY(ToolDragState().polygon.empty());
        // The tool starts afresh: a click and a double-click make no polygon from old points.
        s.Command(UINT(tool));
        s.Click(s.ClientOf(150, 50));
        s.Command(ID_SELECT_TOOL);
        QCOMPARE(s.UndoCount(), 0);
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        (void)s.Viewport()->grab();
    }

    void symbolsOfBothSets() {
        // Test fonts give both sets an outline on any machine; declared before the session, they
        // are still there when it ends.
        CPrivateFontScope web(testfont::SymbolFont("Webdings"));
        CPrivateFontScope wing(testfont::SymbolFont("Wingdings"));
        CEditViewSession s;
        // The case without a font has to come last, because the slot emptied for it stays empty.
        const struct {
            int set, code;
            bool made;
        } cases[] = {{0, 0x41, true}, {1, 0x42, true}, {1, 0x41, false}};
        for (const auto& c : cases) {
            // Without the second font its symbols have no outline and make nothing.
            if (!c.made)
                AppSymbolFonts()[1].reset();
            const int before = s.UndoCount();
            s.Command(SymbolCommand(c.set, c.code));
            s.Drag(s.ClientOf(20, 20), s.ClientOf(60, 50));
            QCOMPARE(s.UndoCount(), before + (c.made ? 1 : 0));
            if (!c.made)
                continue;
            CObjItem* made = s.Frame()->m_ObjList.GetTail();
            QCOMPARE(OutlineOf(made)->GetType(), (c.set == 0 ? 1023 : 2047) + c.code);
            QCOMPARE(s.UndoText(), std::string("Undo Add Symbol"));
            QVERIFY(made->GetObject()->m_strName.rfind("Symbol - ", 0) == 0);
            // The drag is 40 wide, but a symbol's outline need not fill the box exactly, so up to
            // 12 either way is allowed.
            QVERIFY(std::abs(made->GetObject()->GetWidth() - 40) <= 12);
        }
        s.Command(ID_SELECT_TOOL);
    }

    void aShapeTooLargeToKeepIsRefused() {
        CEditViewSession s;
        QVERIFY(s.View()->SetZoom(-8));
        s.Command(ID_SHAPE_FIRST);
        // The offset is added after ClientOf(), so 6000 counts view pixels, not banner pixels.
        s.Drag(s.ClientOf(10, 10), s.ClientOf(10, 10) + QPoint(6000, 40));
        QCOMPARE(s.UndoCount(), 0);
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        // The refusal is told to the user in the status bar; the test asks only that some message
        // is there.
        QVERIFY(!s.Session().Frame()->GetStatusBar()->currentMessage().isEmpty());
        QVERIFY(!QWidget::mouseGrabber());
    }

    // Between the clicks of a drawing no button is held. Copy leaves the document and the view as
    // they are: the drawing goes on and finishes as drawn. A zoom or a bar shown or hidden moves
    // the banner under the points kept: the drawing ends, nothing added. Undo takes back the
    // drawing alone, and the step before waits for the next Undo.
    void aDrawingByClicksMeetsACommand_data() {
        // Two tools drawn by clicks meet four kinds of command; of these only Copy lets the
        // drawing go on.
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("command");
        QTest::newRow("polygon, copy") << int(ID_POLYGON_TOOL) << int(ID_EDIT_COPY);
        QTest::newRow("polygon, zoom in") << int(ID_POLYGON_TOOL) << int(ID_ZOOM_IN_2X);
        QTest::newRow("polygon, frames list") << int(ID_POLYGON_TOOL) << int(ID_VIEW_FRAMES_LIST);
        QTest::newRow("polygon, undo") << int(ID_POLYGON_TOOL) << int(ID_EDIT_UNDO);
        QTest::newRow("line, copy") << int(ID_LINE_TOOL) << int(ID_EDIT_COPY);
        QTest::newRow("line, zoom out") << int(ID_LINE_TOOL) << int(ID_ZOOM_OUT_2X);
        QTest::newRow("line, objects bar") << int(ID_LINE_TOOL) << int(ID_VIEW_OBJECTS_BAR);
        QTest::newRow("line, undo") << int(ID_LINE_TOOL) << int(ID_EDIT_UNDO);
    }
    void aDrawingByClicksMeetsACommand() {
        QFETCH(int, tool);
        QFETCH(int, command);
        CEditViewSession s(300, 200);
        SLocalClipboard local;
        // A rectangle drawn and still selected, as the user has it when the drawing starts.
        s.Command(ID_SHAPE_FIRST);
        s.Drag(s.ClientOf(150, 120), s.ClientOf(200, 160));
        CObjItem* box = s.Frame()->m_ObjList.GetTail();
        QCOMPARE(s.UndoCount(), 1);
        const bool polygon = tool == ID_POLYGON_TOOL;
        s.Command(UINT(tool));
        // When the command comes, a line has only its start and a polygon two points, each with
        // the mouse moved on to a further place.
        s.Click(s.ClientOf(20, 20));
        s.Move(s.ClientOf(60, 30), false);
        if (polygon) {
            s.Click(s.ClientOf(60, 30));
            s.Move(s.ClientOf(40, 70), false);
        }
        s.Command(UINT(command));
        // The unfinished drawing is not in the document, and an Undo at this moment must not have
        // removed the rectangle.
        QCOMPARE(s.Items(), std::vector<CObjItem*>{box});
        if (command != ID_EDIT_COPY) {
            QVERIFY(!QWidget::mouseGrabber());
            QCOMPARE(ToolDragState().flags, 0u);
            // One step and nothing to redo show that the command ended the drawing without
            // touching the history; the Undo after it then takes back the rectangle.
            QCOMPARE(s.UndoCount(), 1);
            QCOMPARE(s.Doc()->m_UndoManager.GetRedoCount(), 0);
            s.Command(ID_EDIT_UNDO);
            QVERIFY(s.Frame()->m_ObjList.IsEmpty());
            return;
        }
        // Only Copy comes this far: the mouse is still held, so the drawing can take its remaining
        // clicks.
        QCOMPARE(QWidget::mouseGrabber(), s.Viewport());
        if (polygon) {
            s.DoubleClick(s.ClientOf(40, 70));
        } else {
            s.Move(s.ClientOf(60, 30), false);
            s.Click(s.ClientOf(60, 30));
        }
        QVERIFY(!QWidget::mouseGrabber());
        QCOMPARE(s.UndoCount(), 2);
        CPathGear* outline = OutlineOf(s.Frame()->m_ObjList.GetTail());
        if (polygon) {
            auto* drawn = dynamic_cast<CPolygonPathGear*>(outline);
            QVERIFY(drawn);
            // The first two points were placed before Copy and the last after it, so all three
            // must be there in click order.
            const std::vector<SDoublePoint> expected{{20, 20}, {60, 30}, {40, 70}};
            QCOMPARE(drawn->GetPointCount(), 3);
            for (size_t i = 0; i < expected.size(); ++i) {
                QCOMPARE(drawn->GetPoints()[i].x, expected[i].x);
                QCOMPARE(drawn->GetPoints()[i].y, expected[i].y);
            }
        } else {
            auto* drawn = dynamic_cast<CLinePathGear*>(outline);
            QVERIFY(drawn);
            // The start dates from before Copy, the end from the click after it.
            QCOMPARE(drawn->Start().x, 20.0);
            QCOMPARE(drawn->Start().y, 20.0);
            QCOMPARE(drawn->End().x, 60.0);
            QCOMPARE(drawn->End().y, 30.0);
        }
    }
};

VANTORA_QTEST(CreationToolsTest)
#include "CreationToolsTest.moc"
