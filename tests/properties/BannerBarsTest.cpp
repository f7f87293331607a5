// The banner's Size tab: typed sizes and the common sizes resize the canvas as one undoable
// step, and the button of the canvas size is checked.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/BannerSizeDlgBar.h"
#include "properties/ObjShapeDlgBar.h"

#include <QLabel>
#include <QRadioButton>

// Sets the banner's size both through the document's ResizeCanvas and through the bar's own
// buttons and fields, then compares canvas, fields, checked button and undo history. QtTest calls
// init() and cleanup() around every test function and data row, so no canvas size or undo step
// carries over. That is why the undo counts can be compared with plain numbers such as 1 and 2.
class BannerBarsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pFixture = std::make_unique<CPropertiesFixture>(); }
    void cleanup() { m_pFixture.reset(); }

    void buttonOfTheCanvasSizeIsChecked_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("checked");
        QTest::newRow("Leaderboard") << 728 << 90 << 1005;
        QTest::newRow("one pixel wider") << 729 << 90 << 0;
        QTest::newRow("Vertical Rectangle") << 240 << 400 << 1014;
        QTest::newRow("Skyscraper, not its width swapped") << 600 << 120 << 0;
    }
    void buttonOfTheCanvasSizeIsChecked() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, checked);
        QVERIFY(m_pFixture->Doc().ResizeCanvas(width, height));
        CBannerSizeDlgBar* bar = m_pFixture->Bar()->GetSizeBar();
        QCOMPARE(bar->GetWidthEdit()->GetPos(), width);
        QCOMPARE(bar->GetHeightEdit()->GetPos(), height);
        // Walking all 18 buttons catches a stray second check as well as a missing one. The row's
        // number is compared with the button's name as text, so 1005 expects the button named
        // "1005" and 0 expects no button at all.
        for (int i = 0; i < 18; ++i) {
            const QRadioButton* button = bar->GetSizeButton(i);
            QCOMPARE(button->isChecked(), button->objectName() == QString::number(checked));
        }
    }

    void buttonsAndEditsResizeAsOneStep() {
        CBannerSizeDlgBar* bar = m_pFixture->Bar()->GetSizeBar();
        QRadioButton* leaderboard = bar->GetSizeButton(1);
        QTest::mouseClick(leaderboard, Qt::LeftButton);
        CVantoraDoc& doc = m_pFixture->Doc();
        QCOMPARE(doc.m_nWidth, 728);
        QCOMPARE(doc.m_nHeight, 90);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Resize Banner"));
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 1);
        QVERIFY(leaderboard->isChecked());

        // The size the canvas has: no step, and the button stays checked.
        QTest::mouseClick(leaderboard, Qt::LeftButton);
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 1);
        QVERIFY(leaderboard->isChecked());

        // Typing the width alone takes the canvas from 728 x 90 to 300 x 90, which no longer fits
        // the clicked button: it must lose its check without another click.
        TypeValue(bar->GetWidthEdit(), QStringLiteral("300"));
        QCOMPARE(doc.m_nWidth, 300);
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 2);
        QVERIFY(!leaderboard->isChecked());
        // Beyond the range: held to 2000.
        TypeValue(bar->GetHeightEdit(), QStringLiteral("99999"));
        QCOMPARE(doc.m_nHeight, 2000);
        QCOMPARE(bar->GetHeightEdit()->GetPos(), 2000);

        // Takes back the height step alone: 2000 returns to the 90 set by the button, and the
        // field has to follow although nothing was typed into it.
        doc.OnEditUndo();
        QCOMPARE(doc.m_nHeight, 90);
        QCOMPARE(bar->GetHeightEdit()->GetPos(), 90);
    }

    void vectorButtonSaysWhatItSets() {
        const QRadioButton* button = m_pFixture->Bar()->GetSizeBar()->GetSizeButton(10);
        QCOMPARE(button->objectName(), QStringLiteral("1014"));
        QCOMPARE(button->text(), QStringLiteral("240 X 400  Vertical Rectangle"));
    }

    void roundnessStartsAt20AndOnlyServesTheRoundRectangle() {
        m_pFixture->Bar()->SetActiveTab(1);
        CObjShapeDlgBar* bar = m_pFixture->Bar()->GetBackgroundShapeBar();
        // The value is checked apart from the enabled state, because the field holds its 20 even
        // while it is disabled.
        QCOMPARE(bar->GetRoundnessEdit()->GetPos(), 20);
        // The new banner's background is a rectangle.
        QVERIFY(!bar->GetRoundnessEdit()->isEnabled());
        QVERIFY(!m_pFixture->Control<QLabel>(CObjShapeDlgBar::IDC_ROUNDNESS_LABEL)->isEnabled());
        QVERIFY(m_pFixture->Control<QWidget>(CObjShapeDlgBar::IDC_SHAPES_GRID));
    }

private:
    std::unique_ptr<CPropertiesFixture> m_pFixture;
};

VANTORA_QTEST(BannerBarsTest)
#include "BannerBarsTest.moc"
