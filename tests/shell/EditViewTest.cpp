// The editing view: coordinates at every zoom, painting (a partial repaint equals the full one),
// the zoom steps, the arrow keys, hover cursors, the current frame held safely while the
// document changes under it, and the new banner behind a failed open's message.
#include "EditViewSupport.h"

#include "common/QtTestRegistry.h"
#include "model/object/DibObject.h"
#include "model/outline/ShapePathGear.h"
#include "properties/BannerSizeDlgBar.h"
#include "properties/EditPropertiesBar.h"
#include "qel/controls/QelDigitalEdit.h"
#include "shell/ViewMapping.h"
#include "widgets/CommandIds.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include <climits>

// Runs a test of the editing view's behaviour in each slot, with coordinate arithmetic checked
// directly on a bare CViewMapping and the rest on a live session. A session test puts boxes
// straight into the current frame's object list and selection list, which leaves no undo command,
// then drives the view through key presses, mouse moves or routed commands. Results are read back
// from the view, the document, the scroll bars and the viewport's cursor or pixels. Sessions are
// local to their slot, so slots share no document, but hooks set for the process must be cleared
// before a slot ends.
class EditViewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt runs coordinatesAtEveryZoom once per row. A positive zoom n draws a banner pixel n view
    // pixels wide; a negative one, -n, packs n banner pixels into one view pixel, so offset 7 at
    // -8 gives 7 * 8 = 56 and offset 17 at 8 gives 17 / 8 = 2.
    void coordinatesAtEveryZoom_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("offset"); // view pixels right of the banner's left edge
        QTest::addColumn<int>("doc");
        QTest::newRow("1/3") << -3 << 10 << 30;
        QTest::newRow("3") << 3 << 10 << 3;
        // Integer division gives -4 / 3 = -1, where rounding down would give -2.
        QTest::newRow("3, left of the banner truncates toward zero") << 3 << -4 << -1;
        QTest::newRow("actual size") << 1 << 10 << 10;
        QTest::newRow("1/8") << -8 << 7 << 56;
        QTest::newRow("8") << 8 << 17 << 2;
    }
    void coordinatesAtEveryZoom() {
        QFETCH(int, zoom);
        QFETCH(int, offset);
        CViewMapping mapping;
        mapping.m_nZoom = zoom;
        mapping.m_rcBanner = RECT{40, 6, 400, 100};
        mapping.m_ptScroll = POINT{25, 3};
        // With the view scrolled by 25, client x 15 is scroll x 40, the banner's left edge, so the
        // offset counts from that edge.
        const POINT scroll = mapping.ClientToScroll(POINT{15 + offset, 0});
        QCOMPARE(scroll.x, 40 + offset);
        QTEST(int(mapping.DocFromView(scroll).x), "doc");
    }

    void farObjectsDoNotOverflow() {
        CViewMapping mapping;
        mapping.m_nZoom = 8;
        mapping.m_rcBanner = RECT{2, 2, 802, 402};
        // The product needs 64 bits: INT_MAX * 8 + 2 is 17179869178, far past what an int holds.
        const SViewPoint far = mapping.DocToView(POINT{INT_MAX, INT_MIN});
        QCOMPARE(far.x, int64_t(INT_MAX) * 8 + 2);
        QCOMPARE(far.y, int64_t(INT_MIN) * 8 + 2);
        // Coming back to client coordinates, the 64-bit rectangle is cut to the given 300 x 200
        // area before it is narrowed to a RECT of ints.
        const RECT client =
            mapping.ScrollToClient(SViewRect{far.y, far.y, far.x, far.x}, RECT{0, 0, 300, 200});
        QCOMPARE(client.right, 300);
        QCOMPARE(client.left, 0);
        mapping.m_nZoom = -8;
        // At 1/8 the way back multiplies, so (INT_MAX - 2) * 8 has to stop at the int limits
        // instead of wrapping to the other sign.
        QCOMPARE(mapping.DocFromView(POINT{INT_MAX, INT_MIN}).x, INT_MAX);
        QCOMPARE(mapping.DocFromView(POINT{INT_MAX, INT_MIN}).y, INT_MIN);
    }

    void aPartialRepaintEqualsTheFullOne_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("actual size") << 1 << QPoint(0, 0);
        QTest::newRow("3x scrolled") << 3 << QPoint(37, 11);
        QTest::newRow("1/3") << -3 << QPoint(0, 0);
    }
    void aPartialRepaintEqualsTheFullOne() {
        QFETCH(int, zoom);
        QFETCH(QPoint, scroll);
        CEditViewSession s(300, 120);
        // The two boxes overlap from (45, 25) to (70, 40), and the lower one is selected, so
        // stacking order and selection marks are part of the compared pixels.
        CObjItem* box = s.AddBox(20, 10, 50, 30);
        s.AddBox(45, 25, 60, 40, RGB(0, 90, 200));
        s.Frame()->m_SelList.AddTail(box);
        QVERIFY(s.View()->SetZoom(zoom));
        s.View()->horizontalScrollBar()->setValue(scroll.x());
        s.View()->verticalScrollBar()->setValue(scroll.y());
        const QImage full = s.Viewport()->grab().toImage();
        const QRect banner = QRect(s.ClientOf(0, 0), s.ClientOf(300, 120)).normalized();
        const QRect shown = banner & s.Viewport()->rect();
        const QRect parts[] = {
            QRect(shown.left() + 13, shown.top() + 5, 29, 17),   // odd phases inside
            QRect(banner.left() - 5, banner.top() - 7, 23, 19),  // across the corner
            QRect(1, 1, 9, 3),                                   // the margin alone
            QRect(shown.right() - 40, shown.bottom() - 2, 50, 9) // across the far edges
        };
        int compared = 0;
        for (const QRect& part : parts) {
            // Where a part lies partly outside the viewport depends on zoom and scroll; such a
            // part is skipped, since it has no full counterpart in the whole picture.
            if (!s.Viewport()->rect().contains(part))
                continue;
            const QImage piece = s.Viewport()->grab(part).toImage();
            QCOMPARE(piece, full.copy(part).convertToFormat(piece.format()));
            ++compared;
        }
        // Without this count the test would pass even if the loop had skipped all the parts.
        QVERIFY(compared >= 2);
    }

    void zoomStepsSkipMinusOneAndStopAtTheEnds() {
        CEditViewSession s;
        CEditBannerView* view = s.View();
        const struct {
            // Zoom runs from -8 to 8 without 0 and -1, since 1 already stands for actual size;
            // that is why -2 steps in to 1 and 1 steps out to -2.
            UINT id;
            int from, to;
        } steps[] = {{ID_ZOOM_IN, -2, 1},    {ID_ZOOM_IN, 1, 2},    {ID_ZOOM_OUT, 1, -2},
                     {ID_ZOOM_OUT, 2, 1},    {ID_ZOOM_OUT, -7, -8}, {ID_ZOOM_IN, 7, 8},
                     {ID_ACTUAL_SIZE, -5, 1}};
        for (const auto& step : steps) {
            QVERIFY(view->SetZoom(step.from));
            s.Command(step.id);
            QCOMPARE(view->GetZoom(), step.to);
        }
        QVERIFY(view->SetZoom(8));
        QVERIFY(!s.Router().Query(ID_ZOOM_IN).IsEnabled());
        QVERIFY(view->SetZoom(-8));
        QVERIFY(!s.Router().Query(ID_ZOOM_OUT).IsEnabled());
        QVERIFY(view->SetZoom(1));
        QVERIFY(!s.Router().Query(ID_ACTUAL_SIZE).IsEnabled());
    }

    void eachArrowPressIsOneMoveAndArrowsNeverScroll() {
        CEditViewSession s(400, 300);
        CObjItem* a = s.AddBox(10, 10, 20, 20);
        CObjItem* b = s.AddBox(50, 10, 20, 20);
        // At 8 the 400-pixel banner is 3200 view pixels wide, which leaves room to scroll. Qt's
        // scroll area would by itself scroll on an arrow key, so an unmoved bar shows the view
        // took the key.
        QVERIFY(s.View()->SetZoom(8));
        QScrollBar* bar = s.View()->horizontalScrollBar();
        bar->setValue(100);
        QTest::keyClick(s.View(), Qt::Key_Right);
        QCOMPARE(s.UndoCount(), 0);
        QCOMPARE(bar->value(), 100);

        s.Frame()->m_SelList.AddTail(a);
        s.Frame()->m_SelList.AddTail(b);
        s.Session().App().m_nArrowStepX = 5;
        QTest::keyClick(s.View(), Qt::Key_Right);
        QTest::keyClick(s.View(), Qt::Key_Up);
        // One press makes one command for the whole selection: two presses on two objects leave 2
        // undo steps, not 4.
        QCOMPARE(s.UndoCount(), 2);
        QCOMPARE(s.UndoText(), std::string("Undo Move Object(s)"));
        QCOMPARE(a->m_nX, 15);
        QCOMPARE(a->m_nY, 9);
        QCOMPARE(b->m_nX, 55);
        QCOMPARE(bar->value(), 100);
        double bounds[4];
        // The position fields and the outline are stored apart, so a move has to shift both; here
        // each must read 10 + 5 = 15.
        a->GetOutlineBounds(bounds);
        QCOMPARE(bounds[0], 15.0);
        s.Doc()->OnEditUndo();
        s.Doc()->OnEditUndo();
        QCOMPARE(a->m_nX, 10);
        QCOMPARE(a->m_nY, 10);
    }

    void hoverCursorsNeverStick() {
        CEditViewSession s;
        CObjItem* box = s.AddBox(20, 20, 40, 30);
        s.Move(s.ClientOf(30, 30), false);
        QCOMPARE(s.Viewport()->cursor().shape(), Qt::SizeAllCursor);
        s.Frame()->m_SelList.AddTail(box);
        // The box starts at (20, 20) and measures 40 x 30, so its bottom-right corner is at (60,
        // 50).
        s.Move(s.ClientOf(60, 50), false); // the bottom-right handle
        QCOMPARE(s.Viewport()->cursor().shape(), Qt::SizeFDiagCursor);
        s.Move(s.ClientOf(150, 80), false);
        // The attribute is checked rather than the shape because cursor() on a widget without its
        // own cursor returns an inherited one; the flag tells that the cursor was really unset.
        QVERIFY(!s.Viewport()->testAttribute(Qt::WA_SetCursor));
    }

    void anObjectAtTheEdgeOfTheRangeAtEightTimes() {
        CEditViewSession s;
        // The position fields take what the outline's render origin never reaches.
        CObjItem* far = s.AddBox(100, 40, 600, 30);
        // OffsetOutline shifts the outline alone, so m_nX is set to the same 2147483000 by hand to
        // keep the two in step.
        far->OffsetOutline(POINT{2147483000 - 100, 0});
        far->m_nX = 2147483000;
        s.Frame()->m_SelList.AddTail(far);
        QVERIFY(s.View()->SetZoom(8));
        s.View()->horizontalScrollBar()->setValue(s.View()->horizontalScrollBar()->maximum());
        (void)s.Viewport()->grab();
        // Only 647 units remain up to INT_MAX, so a step of 1000 must be shortened to 647, for the
        // outline as well as for the field.
        s.Session().App().m_nArrowStepX = 1000;
        QTest::keyClick(s.View(), Qt::Key_Right);
        QCOMPARE(far->m_nX, INT_MAX);
        double bounds[4];
        far->GetOutlineBounds(bounds);
        QCOMPARE(bounds[0], double(INT_MAX));
        s.Move(QPoint(5, 5), false);
        (void)s.Viewport()->grab();
    }

    void aFailedOpenShowsOnlyTheNewBannerBehindItsMessage() {
        CEditViewSession s;
        CObjItem* box = s.AddBox(10, 10, 30, 20);
        s.Frame()->m_SelList.AddTail(box);
        // A project of this 200 x 100 banner cut off half way.
        QTemporaryDir dir;
        const QString cut = dir.filePath(QStringLiteral("cut.vtb"));
        QVERIFY(s.Doc()->OnSaveDocument(cut.toStdString()));
        QVERIFY(QFile::resize(cut, QFileInfo(cut).size() / 2));
        const CVantoraApp& app = s.Session().App();
        CQelDigitalEdit* width =
            s.Session().Frame()->GetPropertiesBar()->GetSizeBar()->GetWidthEdit();
        // Run both while the message is up and after the open returns. A failed QCOMPARE leaves
        // only this lambda, but Qt still records the failure for the test.
        auto isNew = [&] {
            const CVantoraDoc* doc = s.Doc();
            QCOMPARE(doc->GetFrameCount(), 1);
            QVERIFY(doc->GetFrame(0)->m_ObjList.IsEmpty());
            QCOMPARE(s.Frame(), doc->GetFrame(0));
            QCOMPARE(doc->m_nWidth, app.m_nNewBannerWidth);
            QCOMPARE(doc->m_nHeight, app.m_nNewBannerHeight);
            QCOMPARE(width->GetPos(), app.m_nNewBannerWidth);
            QCOMPARE(doc->GetBackgroundOutline()->GetType(), PathGearType::Rectangle);
            QVERIFY(!doc->IsModified());
            QCOMPARE(doc->m_UndoManager.GetUndoCount(), 0);
        };
        int messages = 0;
        SetMessageBoxHook([&](const std::string&, UINT) {
            // repaint() paints at once, so the view draws here from whatever frame it holds at
            // that moment; a frame of the replaced document would be used after its end.
            s.Viewport()->repaint(); // the window repaints while the message is up
            isNew();
            ++messages;
            return IDOK;
        });
        GetAppShell()->OpenDocumentFile(cut.toStdString());
        // The hook captures locals of this slot by reference, so it must be gone before they are.
        SetMessageBoxHook({});
        // This also proves that the checks inside the hook ran at all.
        QCOMPARE(messages, 1);
        isNew();
        QCOMPARE(s.Doc()->GetTitle(), std::string("Untitled"));
    }

    void toolCommandsChooseToolsAndChecks() {
        CEditViewSession s;
        const struct {
            UINT id;
            int mode;
        } cases[] = {{ID_SHAPE_FIRST + 10, 21},    {ID_POLYGON_TOOL, 32}, {ID_LINE_TOOL, 8},
                     {ID_CURVE3_TOOL, 9},          {ID_CURVE4_TOOL, 10},  {ID_SYMBOL1_FIRST, 1023},
                     {ID_SYMBOL2_FIRST + 3, 2049}, {ID_SELECT_TOOL, 0}};
        for (const auto& c : cases) {
            s.Command(c.id);
            QCOMPARE(s.View()->GetMode(), c.mode);
        }
        // The table ended on the select tool, so a shape is chosen again. Its command alone should
        // be checked, with 0 rather than an empty value for the other two.
        s.Command(ID_SHAPE_FIRST + 10);
        QCOMPARE(s.Router().Query(ID_SHAPE_FIRST + 10).GetCheck(), std::optional<int>(1));
        QCOMPARE(s.Router().Query(ID_SHAPE_FIRST).GetCheck(), std::optional<int>(0));
        QCOMPARE(s.Router().Query(ID_SELECT_TOOL).GetCheck(), std::optional<int>(0));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below
// the class, or its meta-object would be missing at link time.
VANTORA_QTEST(EditViewTest)
#include "EditViewTest.moc"
