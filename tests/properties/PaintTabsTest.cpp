// The paint bars inside the Object Properties bar: where they sit in the banner's tabs, and an
// edit through them that the bar shows again after Undo.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/ShapeFillDlgBar.h"
#include "properties/ShapeStrokenDlgBar.h"
#include "properties/SolidFilledWnd.h"
#include "properties/TabFilledCtrl.h"
#include "properties/TextureDlgBar.h"
#include "qel/controls/XColorButton.h"

class PaintTabsTest : public QObject {
    Q_OBJECT
private slots:
    // The banner's tabs: Size, Background Shape, Fill, Stroke, Bevel/Texture; the background's
    // Bevel/Texture command activates tab 4.
    void bannerBevelTextureIsTheFifthTab() {
        CPropertiesFixture f;
        QTabWidget* tabs = f.Bar()->GetTabs();
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->tabText(4), QStringLiteral("Bevel/Texture"));
        QCOMPARE(f.Bar()->GetTabBar(4),
                 static_cast<CAttachedObjDialogBar*>(f.Bar()->GetTextureBar()));
        QCOMPARE(f.Bar()->GetTabBar(2), static_cast<CAttachedObjDialogBar*>(f.Bar()->GetFillBar()));
        QCOMPARE(f.Bar()->GetTabBar(3),
                 static_cast<CAttachedObjDialogBar*>(f.Bar()->GetStrokeBar()));
    }

    void bannerFillEditedInTheBarIsShownAgainAfterUndo() {
        CPropertiesFixture f;
        AfxGetApp()->BuildGradientPresets();
        f.Bar()->SetActiveTab(2);
        CShapeFillDlgBarEx* fill = f.Bar()->GetFillBar();
        CSolidFilledWnd* solid = fill->GetTabCtrl()->GetSolidPage();
        QVERIFY(QTest::qWaitForWindowExposed(solid));
        QCOMPARE(solid->GetColorButton()->GetColor(), RGB(255, 255, 255));
        QTest::mouseClick(solid, Qt::LeftButton, {}, CSolidFilledWnd::kGridOrigin + QPoint(14, 4));
        CShapeElement* banner = f.Doc().GetBackgroundElement();
        QCOMPARE(banner->m_FillPaint.m_crColor, COLORREF(0));
        QCOMPARE(f.Doc().m_UndoManager.GetUndoCount(), 1);
        f.Doc().OnEditUndo();
        QCOMPARE(banner->m_FillPaint.m_crColor, RGB(255, 255, 255));
        QCOMPARE(solid->GetColorButton()->GetColor(), RGB(255, 255, 255));
        QCOMPARE(f.Bar()->GetActiveTab(), 2);
    }
};

VANTORA_QTEST(PaintTabsTest)
#include "PaintTabsTest.moc"
