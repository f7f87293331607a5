// The stroke bar: the stroke width with its range, the banner's border that stays inside the
// canvas, the stroke paint, and the state without an object.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/limits/DocLimits.h"
#include "model/outline/ShapePathGear.h"
#include "platform/Hooks.h"
#include "properties/ShapeStrokenDlgBar.h"
#include "properties/SolidFilledWnd.h"
#include "properties/TabFilledCtrl.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QLabel>

#include <cmath>

namespace {

// Gathers the four outline fields into one rectangle, so a table row can state the expected place
// and size together.
QRectF OutlineBox(const CShapePathGear* gear) {
    return QRectF(gear->m_dLeft, gear->m_dTop, gear->m_dWidth, gear->m_dHeight);
}

} // namespace

// Covers the bar's two targets. UpdateFromObject with null edits the document's background, the
// banner, while Select puts an item made by the test in its place.
class StrokeBarTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        m_pBar = std::make_unique<CShapeStrokenDlgBarEx>();
        m_pSession->View().m_pBar = m_pBar.get();
        m_pBar->resize(m_pBar->sizeHint());
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
    }
    void cleanup() {
        // The view holds a raw pointer to the bar, so it is cleared before the bar is destroyed.
        m_pSession->View().m_pBar = nullptr;
        m_pBar.reset();
        m_pSession.reset();
    }

    // The banner's outline is the canvas less the width (at least 1), placed at half the width.
    void bannerBorderStaysInsideTheCanvas_data() {
        // On the 468 by 60 canvas a width of 10 leaves 458 by 50 at (5, 5). A width of 61 would
        // leave a height of -1, which is raised to 1, while the horizontal side is still 468 - 61
        // = 407.
        QTest::addColumn<QString>("width");
        QTest::addColumn<QRectF>("outline");
        QTest::newRow("10") << "10" << QRectF(5, 5, 458, 50);
        QTest::newRow("61 keeps a height of 1") << "61" << QRectF(30.5, 30.5, 407, 1);
        QTest::newRow("7 lands on half pixels") << "7" << QRectF(3.5, 3.5, 461, 53);
    }
    void bannerBorderStaysInsideTheCanvas() {
        QFETCH(QString, width);
        QFETCH(QRectF, outline);
        CVantoraDoc& doc = m_pSession->Doc();
        // The outlines in the table are worked out from this canvas size, so a different default
        // size fails here first and not in the geometry below.
        QCOMPARE(doc.m_nWidth, 468);
        QCOMPARE(doc.m_nHeight, 60);
        m_pBar->UpdateFromObject(nullptr);
        CShapePathGear* gear = doc.GetBackgroundOutline();
        const QRectF before = OutlineBox(gear);
        TypeInto(m_pBar->GetWidthEdit(), width);
        QCOMPARE(OutlineBox(gear), outline);
        QCOMPARE(doc.GetBackgroundElement()->m_dStrokeWidth, width.toDouble());
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Border Width"));
        QVERIFY(MatchesFreshRender(doc.GetBackgroundItem()));
        doc.OnEditUndo();
        QCOMPARE(OutlineBox(gear), before);
        // The banner starts without a border. The edit's return to 0 comes from the undo itself,
        // as the test does not reload the bar.
        QCOMPARE(doc.GetBackgroundElement()->m_dStrokeWidth, 0.0);
        QCOMPARE(m_pBar->GetWidthEdit()->GetPos(), 0);
        doc.OnEditRedo();
        QCOMPARE(OutlineBox(gear), outline);
    }

    // The stroke grows outward as well, so a wider one makes the image larger and moves its top
    // left corner while the shape stays in place.
    void widthOfAnObjectMovesItWithItsImage() {
        CHeld<CObjItem> item(NewShapeItem(40, 30, 2.0));
        Select(item.get());
        QCOMPARE(m_pBar->GetWidthEdit()->GetPos(), 2);
        const int x = item->m_nX;
        TypeInto(m_pBar->GetWidthEdit(), "12");
        QCOMPARE(ShapeOfItem(item.get())->m_dStrokeWidth, 12.0);
        // The width goes from 2 to 12. Half of the 10 added pixels lie on the left side, so the
        // item moves 5 to the left.
        QCOMPARE(item->m_nX, x - 5);
        QVERIFY(MatchesFreshRender(item.get()));
        TypeInto(m_pBar->GetWidthEdit(), "12"); // the same again: no step
        QCOMPARE(m_pSession->UndoCount(), 1);
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(item->m_nX, x);
        QVERIFY(MatchesFreshRender(item.get()));
    }

    // The lower limit depends on the filled flag: a filled shape may lose its stroke, but one
    // without a fill would have nothing left to draw at width 0.
    void rangeFollowsTheFilledFlag() {
        CHeld<CObjItem> item(NewShapeItem(40, 30, 3.0));
        Select(item.get());
        QCOMPARE(m_pBar->GetWidthEdit()->GetMinimum(), 0);
        QCOMPARE(m_pBar->GetRangeText()->text(),
                 QStringLiteral("(Range from 0 to 100. 0 means no stroke.)"));
        // The flag is written directly into the shape, so the item is selected again to make the
        // bar read it and set the new range.
        ShapeOfItem(item.get())->m_bFilled = 0;
        Select(item.get());
        QCOMPARE(m_pBar->GetWidthEdit()->GetMinimum(), 1);
        QCOMPARE(m_pBar->GetWidthEdit()->GetMaximum(), 100);
        QCOMPARE(m_pBar->GetRangeText()->text(), QStringLiteral("(Range from 1 to 100.)"));
        TypeInto(m_pBar->GetWidthEdit(), "0"); // pulled up to 1
        QCOMPARE(ShapeOfItem(item.get())->m_dStrokeWidth, 1.0);
    }

    void pagesPaintTheStroke() {
        CHeld<CObjItem> item(NewShapeItem(40, 30, 4.0));
        Select(item.get());
        // The point is 14 to the right of the grid's origin: one 10-pixel cell past the greys and
        // 4 pixels into column 1, in row 0.
        QTest::mouseClick(m_pBar->GetTabCtrl()->GetSolidPage(), Qt::LeftButton, {},
                          CSolidFilledWnd::kGridOrigin + QPoint(14, 4)); // black
        CShapeElement* shape = ShapeOfItem(item.get());
        QCOMPARE(shape->m_StrokePaint.m_crColor, COLORREF(0));
        // The fill keeps its colour, which shows that the page inside this bar paints the stroke
        // alone.
        QCOMPARE(shape->m_FillPaint.m_crColor, RGB(200, 0, 0));
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Render Color"));
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(shape->m_StrokePaint.m_crColor, RGB(0, 0, 200));
    }

    // A stroke that would grow the render past the document's limits is refused and named.
    void widthPastTheLimitsIsRefused() {
        std::vector<std::string> messages;
        // Takes the place of the message box and keeps its text, so the refusal can be counted and
        // no window waits for an answer.
        SetMessageBoxHook([&messages](const std::string& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        // With S as the whole root of the pixel limit, the side is S - 12. A stroke of 1 leaves
        // the render below S by S, while a stroke of 100 brings it to about S + 88 on a side, past
        // the limit.
        const double side = std::floor(std::sqrt(DocLimits::kMaxPixels)) - 12;
        CHeld<CObjItem> item(NewShapeItem(side, side, 1.0, 0, 0, false)); // never rendered
        Select(item.get());
        TypeInto(m_pBar->GetWidthEdit(), "100");
        // The hook writes to a local vector by reference. It is removed before the checks because
        // a failed one returns at once and would leave the hook pointing at a vector that is gone.
        SetMessageBoxHook({});
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(ShapeOfItem(item.get())->m_dStrokeWidth, 1.0);
        // The edit goes back to the width in use, so it does not keep showing the refused 100.
        QCOMPARE(m_pBar->GetWidthEdit()->GetPos(), 1);
        QCOMPARE(m_pSession->UndoCount(), 0);
    }

    void withoutAnyObjectTheBarIsEmptyAndRed() {
        // With the background item gone too, null no longer means the banner and the bar has
        // nothing to edit.
        m_pSession->Doc().SetBackgroundItem(nullptr);
        Select(nullptr);
        QCOMPARE(m_pBar->GetWidthEdit()->GetPos(), 0);
        QCOMPARE(m_pBar->GetTabCtrl()->GetSolidPage()->GetColorButton()->GetColor(),
                 RGB(255, 0, 0));
        QVERIFY(!m_pBar->GetWidthEdit()->isEnabled());
        QVERIFY(!m_pBar->GetTabCtrl()->isEnabled());
        // The edit is disabled, so the typing must leave the undo history empty.
        TypeInto(m_pBar->GetWidthEdit(), "5");
        QCOMPARE(m_pSession->UndoCount(), 0);
    }

private:
    // Sets the global and the bar together so both name the same item. The tests call it again
    // after changing a shape directly, as that is how the bar reads the new state. Null picks the
    // banner if the document has one.
    void Select(CObjItem* item) {
        g_pCurrentObjItem = item;
        m_pBar->UpdateFromObject(item);
    }

    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CShapeStrokenDlgBarEx> m_pBar;
};

VANTORA_QTEST(StrokeBarTest)
#include "StrokeBarTest.moc"
