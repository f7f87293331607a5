// The properties bar in the program's main window: the document's banner commands bring up its
// banner tabs, and the editing view shows the selected object in it.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/CurrentObjItem.h"
#include "properties/EditPropertiesBar.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "shell/ShellTestSupport.h"

class MainFrameBarTest : public QObject {
    Q_OBJECT
private slots:
    void activatingATabShowsTheBannerTabs() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        CMainFrame* frame = session.Frame();
        CEditPropertiesBar* bar = frame->GetPropertiesBar();
        frame->ActivatePropertiesTab(1);
        QCOMPARE(bar->GetTabs()->count(), 5);
        QCOMPARE(bar->GetTabs()->tabText(bar->GetActiveTab()), QStringLiteral("Background Shape"));
        QVERIFY(g_pCurrentObjItem == nullptr);
        frame->ActivatePropertiesTab(0);
        QCOMPARE(bar->GetTabs()->tabText(bar->GetActiveTab()), QStringLiteral("Size"));
    }

    void theEditingViewShowsTheSelectedObject() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        QVERIFY(QTest::qWaitForWindowExposed(session.Frame()));
        CVantoraDoc* doc = session.Doc();
        CAnimFrame* current = doc->GetEditViewFrame();
        QVERIFY(current);
        CObjItem* item = NewPresetItem(PathGearType::Ellipse, 20, 10, 60, 30);
        current->m_ObjList.AddTail(item);
        current->m_SelList.AddTail(item);
        doc->UpdateAllViews(nullptr, kHintObjects, current);
        CEditPropertiesBar* bar = session.Frame()->GetPropertiesBar();
        QCOMPARE(g_pCurrentObjItem, item);
        QCOMPARE(bar->GetTabBar(0), bar->GetFixedShapeGeneralBar());

        auto* width = bar->GetTabBar(0)->findChild<CQelDigitalEdit*>(QStringLiteral("1493"));
        TypeValue(width, QStringLiteral("90"));
        QCOMPARE(
            static_cast<CShapePathGear*>(item->GetObject()->GetContent()->GetPathGear())->m_dHeight,
            45.0);
        doc->OnEditUndo();
        QCOMPARE(width->GetPos(), 60);
    }
};

VANTORA_QTEST(MainFrameBarTest)
#include "MainFrameBarTest.moc"
