// The fill bar: every paint edit made on its pages is one undo step that Undo, Redo and Undo
// take back and forth with the paint's kind, the object's image following each time.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/paint/RenderPaint.h"
#include "properties/BitmapFillWnd.h"
#include "properties/GradientFillWnd.h"
#include "properties/GradientPresetWnd.h"
#include "properties/PatternFillWnd.h"
#include "properties/PresetPatternWnd.h"
#include "properties/ShapeFillDlgBar.h"
#include "properties/SolidFilledWnd.h"
#include "properties/TabFilledCtrl.h"
#include "qel/controls/QelDigitalEdit.h"
#include "qel/controls/XColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace {

// What a paint shows: its kind and the fields of every kind.
QString PaintState(const RenderPaint& p) {
    // Flattening the paint to one string lets a single comparison cover whichever field an edit
    // touched, and a failed QCOMPARE prints both states. Image and pattern are compared by
    // address, so undo has to bring back the same object, not an equal copy. The gradient is
    // reduced to its stop count and whether it equals preset 0.
    return QStringLiteral("kind %1 colour %2 gradient %3/%4 mode %5 angle %6 reverse %7 image %8 "
                          "pattern %9")
        .arg(p.m_nKind)
        .arg(p.m_crColor, 6, 16, QChar('0'))
        .arg(p.m_Gradient.GetColorStopCount())
        .arg(p.m_Gradient == AfxGetApp()->m_GradientPresets[0] ? "preset0" : "other")
        .arg(p.m_nGradientMode)
        .arg(p.m_nAngle)
        .arg(p.m_nReverse)
        .arg(quintptr(p.GetImage()))
        .arg(quintptr(p.GetPattern()));
}

QPoint PaletteCell(int column, int row) {
    // Cells repeat every 10 pixels and the extra 4 lands inside one, clear of its edges: cell (1,
    // 0) gives the grid origin plus (14, 4).
    return CSolidFilledWnd::kGridOrigin + QPoint(column * 10 + 4, row * 10 + 4);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so undo
// counts start from a new session every time.
class FillBarTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        m_pBar = std::make_unique<CShapeFillDlgBarEx>();
        // The view gets a raw pointer to the bar. The tests call no reload after an edit, undo or
        // redo, yet expect the tabs to follow.
        m_pSession->View().m_pBar = m_pBar.get();
        m_pBar->resize(m_pBar->sizeHint());
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
    }
    void cleanup() {
        // The session outlives the bar by one statement here, so the view's raw pointer is cleared
        // before the bar it points to is destroyed.
        m_pSession->View().m_pBar = nullptr;
        m_pBar.reset();
        m_pSession.reset();
    }

    // The action is the undo text without its "Undo " or "Redo " prefix. The row name picks the
    // gesture in the test body, so a renamed row must be renamed there too; a name that matches no
    // branch ends up clicking the reverse box.
    void eachEditIsOneUndoStep_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind");
        QTest::newRow("palette colour") << "Modify Render Color" << int(RenderPaint::kSolid);
        QTest::newRow("gradient preset") << "Modify Gradient Style" << int(RenderPaint::kGradient);
        QTest::newRow("gradient type") << "Modify Gradient Mode" << int(RenderPaint::kGradient);
        QTest::newRow("gradient angle") << "Modify Gradient Angle" << int(RenderPaint::kGradient);
        QTest::newRow("reverse") << "Reverse Gradient" << int(RenderPaint::kGradient);
        QTest::newRow("pattern") << "Modify Fill Pattern" << int(RenderPaint::kPattern);
        QTest::newRow("image file") << "Modify Fill Image" << int(RenderPaint::kImage);
    }
    void eachEditIsOneUndoStep() {
        QFETCH(QString, action);
        QFETCH(int, kind);
        CHeld<CObjItem> item(NewShapeItem(40, 30));
        Select(item.get());
        QTemporaryDir dir;
        const QString file = dir.filePath("fill.png");
        QVERIFY(WriteImageFile(file, QEL_FORMAT_PNG, 4, 4, 0xFF0000FF));
        // The answer is set before the click on the browse button, as a file dialog would
        // otherwise wait for a user.
        AnswerFileDialogs({file});

        // This is a reference into the shape, so each later PaintState(paint) reads the live value
        // after the edit, undo or redo. The earlier state therefore has to be kept as a string.
        const RenderPaint& paint = ShapeOfItem(item.get())->m_FillPaint;
        const QString before = PaintState(paint);
        CTabFilledCtrl* tabs = m_pBar->GetTabCtrl();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == "palette colour") {
            // No tab switch is needed: the new item has a solid fill, so that page is already in
            // front.
            QTest::mouseClick(tabs->GetSolidPage(), Qt::LeftButton, {}, PaletteCell(1, 0));
        } else if (tag == "pattern") {
            tabs->setCurrentIndex(CTabFilledCtrl::kPatternTab);
            QTest::mouseClick(tabs->GetPatternPage()->GetPatternSheet()->GetGrid(0)->viewport(),
                              Qt::LeftButton, {}, QPoint(20, 20));
        } else if (tag == "image file") {
            tabs->setCurrentIndex(CTabFilledCtrl::kImageTab);
            QTest::mouseClick(tabs->GetImagePage()->GetBrowseButton(), Qt::LeftButton);
        } else {
            tabs->setCurrentIndex(CTabFilledCtrl::kGradientTab);
            CGradientFillWnd* page = tabs->GetGradientPage();
            if (tag == "gradient preset") {
                // The point (65, 110) is well away from (20, 20), where another test picks preset
                // 0.
                QTest::mouseClick(page->GetPresetGrid()->viewport(), Qt::LeftButton, {},
                                  QPoint(45 + 20, 90 + 20));
            } else if (tag == "gradient type") {
                // With the focus on the closed combo box, the Down key moves to the next entry as
                // a user's choice, without opening the popup.
                page->GetTypeCombo()->setFocus();
                QTest::keyClick(page->GetTypeCombo(), Qt::Key_Down);
            } else if (tag == "gradient angle") {
                TypeInto(page->GetAngleEdit(), "30");
            } else {
                QTest::mouseClick(page->GetReverseCheck(), Qt::LeftButton);
            }
        }
        const QString after = PaintState(paint);
        // Guards against a gesture that missed its target, which would make the undo comparisons
        // below pass trivially. The kind check cannot do this for the palette row, whose paint is
        // solid before and after.
        QVERIFY(after != before);
        QCOMPARE(paint.m_nKind, kind);
        QVERIFY(MatchesFreshRender(item.get()));
        // A change of value and kind together must still count as one step, not two.
        QCOMPARE(m_pSession->UndoCount(), 1);
        QCOMPARE(m_pSession->UndoText(), "Undo " + action.toStdString());
        QVERIFY(m_pSession->Doc().IsModified());
        // The views were told, and their reload shows the new paint.
        QCOMPARE(m_pSession->View().m_Hints.back(), int(kHintProperty));
        QCOMPARE(tabs->currentIndex(), CTabFilledCtrl::TabOfKind(kind));

        m_pSession->Doc().OnEditUndo();
        QCOMPARE(PaintState(paint), before);
        QVERIFY(MatchesFreshRender(item.get()));
        QCOMPARE(m_pSession->RedoText(), "Redo " + action.toStdString());
        // Undo restores the kind as well, so the bar goes back to the solid tab even when the edit
        // was made on another page.
        QCOMPARE(tabs->currentIndex(), int(CTabFilledCtrl::kSolidTab));
        m_pSession->Doc().OnEditRedo();
        QCOMPARE(PaintState(paint), after);
        QVERIFY(MatchesFreshRender(item.get()));
        QCOMPARE(m_pSession->UndoText(), "Undo " + action.toStdString());
        // The second undo shows that redo left the step able to restore the old state again.
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(PaintState(paint), before);
    }

    // A new paint stores preset 0 and a colour whatever its kind: picking them on the page
    // of another kind still changes the kind, in one step; picking them again changes nothing.
    void sameValueOfAnotherKindStillChangesTheKind() {
        CHeld<CObjItem> item(NewShapeItem(40, 30));
        // Written straight to the paint, so it makes no undo step. It equals the black of palette
        // cell (1, 0), which makes the later click a pick of the stored value.
        ShapeOfItem(item.get())->m_FillPaint.m_crColor = 0;
        // The direct write bypasses the edit path, so the image is rendered by hand before the bar
        // loads the item.
        RenderItem(item.get());
        Select(item.get());
        const RenderPaint& paint = ShapeOfItem(item.get())->m_FillPaint;
        CTabFilledCtrl* tabs = m_pBar->GetTabCtrl();
        tabs->setCurrentIndex(CTabFilledCtrl::kGradientTab);
        CGradientPresetWnd* presets = tabs->GetGradientPage()->GetPresetGrid();
        QTest::mouseClick(presets->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(paint.m_nKind, int32_t(RenderPaint::kGradient));
        QCOMPARE(m_pSession->UndoCount(), 1);
        QTest::mouseClick(presets->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_pSession->UndoCount(), 1);

        tabs->setCurrentIndex(CTabFilledCtrl::kSolidTab);
        QTest::mouseClick(tabs->GetSolidPage(), Qt::LeftButton, {}, PaletteCell(1, 0)); // black
        QCOMPARE(paint.m_nKind, int32_t(RenderPaint::kSolid));
        QCOMPARE(m_pSession->UndoCount(), 2);
        QTest::mouseClick(tabs->GetSolidPage(), Qt::LeftButton, {}, PaletteCell(1, 0));
        QCOMPARE(m_pSession->UndoCount(), 2);
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(paint.m_nKind, int32_t(RenderPaint::kGradient));
        // The colour was 0 before and after the click, so undoing that step takes back the kind
        // alone.
        QCOMPARE(paint.m_crColor, COLORREF(0));
    }

    void applyButtonsApplyThePagesValueAndKind() {
        CHeld<CObjItem> item(NewShapeItem(40, 30));
        Select(item.get());
        RenderPaint& paint = ShapeOfItem(item.get())->m_FillPaint;
        CTabFilledCtrl* tabs = m_pBar->GetTabCtrl();
        tabs->setCurrentIndex(CTabFilledCtrl::kGradientTab);
        // Nothing is picked first: the button applies the value the page already shows, under the
        // same undo text as a preset click.
        QTest::mouseClick(tabs->GetGradientPage()->GetApplyButton(), Qt::LeftButton);
        QCOMPARE(paint.m_nKind, int32_t(RenderPaint::kGradient));
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Gradient Style"));
        tabs->setCurrentIndex(CTabFilledCtrl::kSolidTab);
        QTest::mouseClick(tabs->GetSolidPage()->GetApplyButton(), Qt::LeftButton);
        QCOMPARE(paint.m_nKind, int32_t(RenderPaint::kSolid));
        // The stored colour survived the time spent as a gradient, and the solid page offers it
        // again.
        QCOMPARE(paint.m_crColor, RGB(200, 0, 0));
        QCOMPARE(m_pSession->UndoCount(), 2);
        QVERIFY(!tabs->GetImagePage()->GetApplyButton()->isEnabled()); // nothing to apply
        QVERIFY(!tabs->GetPatternPage()->GetApplyButton()->isEnabled());
    }

    // An edit whose render gives no image keeps the old value and leaves no step.
    void failedRenderChangesNothing() {
        CHeld<CObjItem> item(NewShapeItem(40, 30));
        Select(item.get());
        CShapePathGear* outline =
            dynamic_cast<CShapePathGear*>(ShapeOfItem(item.get())->GetPathGear());
        outline->m_dWidth = 0; // renders nothing from now on
        // Cleared just before the click, so the last check speaks for the failed edit alone.
        m_pSession->Doc().SetModifiedFlag(FALSE);
        QTest::mouseClick(m_pBar->GetTabCtrl()->GetSolidPage(), Qt::LeftButton, {},
                          PaletteCell(1, 0));
        // The click asked for black, so finding the item's original colour shows the new value was
        // not kept.
        QCOMPARE(ShapeOfItem(item.get())->m_FillPaint.m_crColor, RGB(200, 0, 0));
        QCOMPARE(m_pSession->UndoCount(), 0);
        QVERIFY(!m_pSession->Doc().IsModified());
    }

    void fillCheckNeedsAStroke() {
        CHeld<CObjItem> bare(NewShapeItem(40, 30, 0.0));
        Select(bare.get());
        // A shape with neither stroke nor fill would show nothing, so without a stroke the box
        // stays checked and cannot be switched off.
        QVERIFY(m_pBar->GetFillCheck()->isChecked());
        QVERIFY(!m_pBar->GetFillCheck()->isEnabled());

        CHeld<CObjItem> stroked(NewShapeItem(40, 30, 3.0));
        Select(stroked.get());
        QVERIFY(m_pBar->GetFillCheck()->isEnabled());
        QCheckBox* check = m_pBar->GetFillCheck();
        // Aims at the indicator on the left, because a check box wider than its label ignores
        // clicks beyond the label.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        QCOMPARE(ShapeOfItem(stroked.get())->m_bFilled, BYTE(0));
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Fill/Unfill Shape"));
        QVERIFY(MatchesFreshRender(stroked.get()));
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(ShapeOfItem(stroked.get())->m_bFilled, BYTE(1));
        QVERIFY(MatchesFreshRender(stroked.get()));
        QVERIFY(m_pBar->GetFillCheck()->isChecked());
    }

    void lockedBarDoesNothingUntilLoaded() {
        CHeld<CObjItem> item(NewShapeItem(40, 30));
        Select(item.get());
        m_pBar->m_nLocked = 1;
        QTest::mouseClick(m_pBar->GetTabCtrl()->GetSolidPage(), Qt::LeftButton, {},
                          PaletteCell(1, 0));
        QCOMPARE(m_pSession->UndoCount(), 0);
        // Loading an object brings the lock from 1 back to 0; the ignored click left it alone.
        m_pBar->UpdateFromObject(item.get());
        QCOMPARE(m_pBar->m_nLocked, 0);
        QTest::mouseClick(m_pBar->GetTabCtrl()->GetSolidPage(), Qt::LeftButton, {},
                          PaletteCell(1, 0));
        // The same cell now makes a step, which also shows that the locked click had not already
        // stored black, since picking a stored value again makes none.
        QCOMPARE(m_pSession->UndoCount(), 1);
    }

    void withoutAnyObjectThePagesAreResetAndDisabled() {
        CHeld<CObjItem> item(NewShapeItem(40, 30));
        Select(item.get());
        // The document's background item goes as well as the selection, and before Select(),
        // because that call is what reloads the bar.
        m_pSession->Doc().SetBackgroundItem(nullptr);
        Select(nullptr);
        CTabFilledCtrl* tabs = m_pBar->GetTabCtrl();
        QVERIFY(m_pBar->GetFillCheck()->isChecked());
        QVERIFY(!m_pBar->GetFillCheck()->isEnabled());
        QVERIFY(!tabs->isEnabled());
        QCOMPARE(tabs->currentIndex(), int(CTabFilledCtrl::kSolidTab));
        // The item loaded before had a red fill, so 0 here means the page was reset and not merely
        // disabled.
        QCOMPARE(tabs->GetSolidPage()->GetColorButton()->GetColor(), COLORREF(0));
        // Loading an object brings the pages back.
        Select(item.get());
        QVERIFY(tabs->isEnabled());
    }

private:
    // The global is set before the bar loads, so code reading either one during the load sees the
    // same item.
    void Select(CObjItem* item) {
        g_pCurrentObjItem = item;
        m_pBar->UpdateFromObject(item);
    }

    // Declared before the bar, so even without cleanup() the bar would be destroyed first.
    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CShapeFillDlgBarEx> m_pBar;
};

// The moc output is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
VANTORA_QTEST(FillBarTest)
#include "FillBarTest.moc"
