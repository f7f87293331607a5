// The Effects tab inside the program: the current frame of the editing view plays, the effect
// chosen by name shows, and "OK -> Add to Animation" adds the frames that the frames list then
// selects, comes back to Compose, and goes with one Undo.
#include "shell/ShellTestSupport.h"

#include "EffectsTabSupport.h"
#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListView.h"
#include "common/QtTestRegistry.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"

#include <QScrollBar>
#include <QTabBar>

class ProgramEffectsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_Program.Start());
        QVERIFY(QTest::qWaitForWindowExposed(m_Program->Frame()));
    }
    void cleanup() { m_Program.Stop(); }

    void effectFramesInTheProgram() {
        CShellSession& session = *m_Program;
        CMainFrame* frame = session.Frame();
        CVantoraDoc* doc = session.Doc();
        CAnimFrame* current = doc->GetEditViewFrame();
        QVERIFY(current);
        AddThreeBandPictures(*current);
        session.App().m_nGeneratedFramesCount = 5;

        // The Effect menu's way in: the tab opens and shows the effect by name.
        doc->GetMainView()->SelectEffect("Blinds");
        CVantoraView* mainView = frame->GetMainView();
        QCOMPARE(mainView->currentIndex(), 1);
        CEffectsFrameWnd* effects = mainView->GetEffectsFrame();
        QCOMPARE(effects->GetRenderView()->GetEffect()->GetName(), std::string("Blinds"));
        QCOMPARE(effects->GetRenderView()->GetDisplayedFrame(), current);
        QTRY_VERIFY(effects->GetRenderView()->GetStep() > 0);
        QTest::qWait(20);
        QVERIFY(frame->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/program-effects-tab.png")));

        Click(qobject_cast<QAbstractButton*>(effects->GetDlgBar()->GetDlgItem(1067)));
        QCOMPARE(doc->GetFrameCount(), 6);
        QCOMPARE(mainView->currentIndex(), 0);
        QVERIFY(!effects->IsPreviewRunning());
        CFramesListView* list = frame->GetFramesBar()->GetFramesListFrame()->GetView();
        QCOMPARE(list->GetSelection().GetCount(), 5);
        // Entering, the new frames come before the current frame, which keeps its objects.
        QCOMPARE(doc->GetFrame(5), current);
        QCOMPARE(current->m_wDelay, WORD(50));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(doc->GetFrame(i)->m_ObjList.GetCount(), 3);

        QCOMPARE(doc->m_UndoManager.GetUndoCount(), 1);
        doc->OnEditUndo();
        QCOMPARE(doc->GetFrameCount(), 1);
        QCOMPARE(doc->GetFrame(0), current);
        QCOMPARE(current->m_ObjList.GetCount(), 3);
    }

    // The frames an effect adds below the rows in view scroll into the frames list.
    void effectFramesBelowTheListScrollIntoIt() {
        CShellSession& session = *m_Program;
        CMainFrame* frame = session.Frame();
        CVantoraDoc* doc = session.Doc();
        for (int k = 1; k < 8; ++k)
            QVERIFY(session.Router().Execute(ID_ADD_FRAME));
        CFramesListView* list = frame->GetFramesBar()->GetFramesListFrame()->GetView();
        list->verticalScrollBar()->setValue(0);
        CAnimFrame* current = doc->GetEditViewFrame();
        QCOMPARE(current, doc->GetFrame(7));
        AddThreeBandPictures(*current);
        session.App().m_nGeneratedFramesCount = 5;

        doc->GetMainView()->SelectEffect("Blinds");
        CEffectsFrameWnd* effects = frame->GetMainView()->GetEffectsFrame();
        QTRY_VERIFY(effects->GetRenderView()->GetStep() > 0);
        Click(qobject_cast<QAbstractButton*>(effects->GetDlgBar()->GetDlgItem(1067)));
        QCOMPARE(doc->GetFrameCount(), 13);
        const int shown = doc->FindFrame(doc->GetEditViewFrame());
        QVERIFY(shown >= 8);
        const QRect cell = list->CellRect(shown);
        QVERIFY2(cell.top() >= 0 && cell.bottom() < list->viewport()->height(),
                 qPrintable(QStringLiteral("row %1 at %2").arg(shown).arg(cell.top())));
    }

private:
    CFreshProgram m_Program;
};

VANTORA_QTEST(ProgramEffectsTest)
#include "ProgramEffectsTest.moc"
