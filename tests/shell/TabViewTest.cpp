// The main tab view: what leaving and entering each tab runs, on real clicks of the tab bar.
#include "ShellTestSupport.h"

#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "animation/ui/PreviewImageView.h"
#include "common/QtTestRegistry.h"
#include "properties/EditPropertiesBar.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"

#include <QAction>
#include <QTabBar>
#include <QToolBar>

// Runs a fresh program for each test and clicks its tabs, then checks what the switch did to the
// rest of the window. Compose shows the properties and preset bars, Effects runs its preview and
// disables the frames list, and Preview fills a page; leaving a tab has to undo its part. init()
// starts the program before it looks up the frames list and installs the box answerer, and
// cleanup() takes these down in reverse.
class TabViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_Program.Start());
        QVERIFY(QTest::qWaitForWindowExposed(m_Program->Frame()));
        // The document hands out its frames list as an interface, so the widget behind it is
        // reached with a dynamic cast, which gives null if the view is no widget. The pointer
        // belongs to this program run and is fetched anew for each test.
        m_pFramesList = dynamic_cast<QWidget*>(m_Program->Doc()->GetFramesListView());
        QVERIFY(m_pFramesList);
        // The new banner's frame has no objects: the Effects tab says so each time it opens.
        m_pBoxes = std::make_unique<CMessageBoxAnswerer>();
    }
    void cleanup() {
        // The answerer goes before the program it was installed on top of.
        m_pBoxes.reset();
        m_Program.Stop();
    }

    void switchingTabsRunsTheirActions_data() {
        // The rows are the six ordered pairs of three different tabs, numbered 0 Compose, 1
        // Effects, 2 Preview.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Compose to Effects") << 0 << 1;
        QTest::newRow("Compose to Preview") << 0 << 2;
        QTest::newRow("Effects to Compose") << 1 << 0;
        QTest::newRow("Effects to Preview") << 1 << 2;
        QTest::newRow("Preview to Compose") << 2 << 0;
        QTest::newRow("Preview to Effects") << 2 << 1;
    }
    void switchingTabsRunsTheirActions() {
        QFETCH(int, from);
        QFETCH(int, to);
        CMainFrame* frame = m_Program->Frame();
        CVantoraView* view = frame->GetMainView();
        ClickTab(view, from);
        ClickTab(view, to);

        // The expectations depend on the target tab alone, whatever tab was left. For "Preview to
        // Effects", to is 1: both bars are hidden, the effect preview runs, the frames list is
        // disabled and the page that Preview had filled is empty again.
        QCOMPARE(m_Program->App().m_nMainTabMode, to);
        QCOMPARE(view->currentIndex(), to);
        QCOMPARE(frame->IsPropertiesBarVisible(), to == 0);
        QCOMPARE(frame->IsPresetObjectsBarVisible(), to == 0);
        QCOMPARE(view->GetEffectsFrame()->IsPreviewRunning(), to == 1);
        QCOMPARE(m_pFramesList->isEnabled(), to != 1);
        QCOMPARE(view->GetPreviewFrame()->GetPreviewView()->GetPage().isEmpty(), to != 2);
        // The two bars' items work on Compose only; their checks follow the bars.
        m_Program->Router().UpdateCommandUi();
        for (UINT id : {ID_VIEW_PROPERTIES_BAR, ID_VIEW_OBJECTS_BAR}) {
            QAction* action = m_Program->Router().Action(id);
            QCOMPARE(action->isEnabled(), to == 0);
            QCOMPARE(action->isChecked(), to == 0);
        }
    }

    void theActiveTabAgainRunsNothing() {
        CVantoraView* view = m_Program->Frame()->GetMainView();
        ClickTab(view, 1);
        QVERIFY(!m_pFramesList->isEnabled());
        // Enabled by hand as a marker: if the actions of the Effects tab ran again, they would
        // disable the list and the check below would fail.
        m_pFramesList->setEnabled(true);
        ClickTab(view, 1);
        view->OnChangeActiveTab(1);
        QVERIFY(m_pFramesList->isEnabled());
        // Valid tabs are 0 to 2. Indexes just outside on both sides must change nothing, so the
        // mode stays 1 and the preview goes on.
        view->OnChangeActiveTab(3);
        view->OnChangeActiveTab(-1);
        QCOMPARE(m_Program->App().m_nMainTabMode, 1);
        QVERIFY(view->GetEffectsFrame()->IsPreviewRunning());
    }

    void aClosedBarStaysClosed() {
        CMainFrame* frame = m_Program->Frame();
        CVantoraView* view = frame->GetMainView();
        // Closed by the user, not by a tab switch. Returning to Compose must bring back the bars
        // as they were when it was left, so this one stays hidden while the other returns.
        frame->GetPropertiesBar()->close();
        ClickTab(view, 2);
        // Going from Preview to Effects adds a switch between two tabs that both hide the bars,
        // which must not overwrite the remembered state.
        ClickTab(view, 1);
        ClickTab(view, 0);
        QVERIFY(!frame->IsPropertiesBarVisible());
        QVERIFY(frame->IsPresetObjectsBarVisible());
    }

    void viewCommandsToggleTheBars() {
        CMainFrame* frame = m_Program->Frame();
        CCommandRouter& router = m_Program->Router();
        QAction* framesList = router.Action(ID_VIEW_FRAMES_LIST);
        QVERIFY(framesList->isChecked());
        framesList->trigger();
        QVERIFY(frame->GetFramesBar()->isHidden());
        // The check follows the bar right after the command, without an explicit update from the
        // test.
        QVERIFY(!framesList->isChecked());
        framesList->trigger();
        QVERIFY(!frame->GetFramesBar()->isHidden());
        QVERIFY(framesList->isChecked());

        router.Action(ID_VIEW_PROPERTIES_BAR)->trigger();
        QVERIFY(!frame->IsPropertiesBarVisible());
        QVERIFY(!router.Action(ID_VIEW_PROPERTIES_BAR)->isChecked());

        QToolBar* frameToolBar = frame->GetFramesBar()->GetFramesListFrame()->GetFrameToolBar();
        QVERIFY(router.Action(ID_VIEW_FRAME_TOOLBAR)->isChecked());
        router.Action(ID_VIEW_FRAME_TOOLBAR)->trigger();
        QVERIFY(frameToolBar->isHidden());
        QVERIFY(!router.Action(ID_VIEW_FRAME_TOOLBAR)->isChecked());

        // The paint toolbar is checked while shown.
        QAction* paint = router.Action(ID_VIEW_PAINT_TOOLBAR);
        QVERIFY(paint->isChecked());
        paint->trigger();
        QVERIFY(!paint->isChecked());
        paint->trigger();
        QVERIFY(paint->isChecked());
    }

    void selectingAnEffectShowsTheEffectsTab() {
        CVantoraView* view = m_Program->Frame()->GetMainView();
        // The cast gives both sides the same pointer type. With several base classes the interface
        // part may have another address than the view, and the cast adjusts for that.
        QCOMPARE(static_cast<IMainView*>(view), m_Program->Doc()->GetMainView());
        // Selecting an effect through the document's interface must end in the same state as a
        // click on the Effects tab: mode 1, preview running, properties bar hidden.
        m_Program->Doc()->GetMainView()->SelectEffect("Blinds");
        QCOMPARE(view->currentIndex(), 1);
        QCOMPARE(m_Program->App().m_nMainTabMode, 1);
        QVERIFY(view->GetEffectsFrame()->IsPreviewRunning());
        QVERIFY(!m_Program->Frame()->IsPropertiesBarVisible());
    }

private:
    CFreshProgram m_Program;
    QWidget* m_pFramesList = nullptr; // the document's frames list
    std::unique_ptr<CMessageBoxAnswerer> m_pBoxes;
};

VANTORA_QTEST(TabViewTest)
#include "TabViewTest.moc"
