// The properties bar in the program's main window: the document's banner commands bring up its
// banner tabs.
#include "common/QtTestRegistry.h"
#include "properties/CurrentObjItem.h"
#include "properties/EditPropertiesBar.h"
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
};

VANTORA_QTEST(MainFrameBarTest)
#include "MainFrameBarTest.moc"
