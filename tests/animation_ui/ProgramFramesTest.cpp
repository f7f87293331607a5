// The frames list and the Preview tab inside the program: the Frame menu reaches the list, the
// list is the document's, and entering the Preview tab shows the animation with its size.
#include "shell/ShellTestSupport.h"

#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListView.h"
#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "animation/ui/PreviewImageView.h"
#include "common/QtTestRegistry.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>

class ProgramFramesTest : public QObject {
    Q_OBJECT
private slots:
    void framesAndPreviewInTheProgram() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        CMainFrame* frame = session.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        CFramesListView* list = frame->GetFramesBar()->GetFramesListFrame()->GetView();
        QCOMPARE(static_cast<IFramesListView*>(list), session.Doc()->GetFramesListView());

        QVERIFY(session.Router().Execute(ID_ADD_FRAME));
        QCOMPARE(session.Doc()->GetFrameCount(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(1).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          list->CellRect(0).center());
        QCOMPARE(list->GetSelection().GetCount(), 2);
        session.Router().UpdateCommandUi();
        QVERIFY(session.Router().Action(ID_DUPLICATE_FRAMES)->isEnabled());

        QTabBar* tabs = frame->GetMainView()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        CPreviewImageFrameWnd* preview = frame->GetMainView()->GetPreviewFrame();
        QVERIFY(!preview->GetPreviewView()->GetPage().isEmpty());
        QVERIFY(preview->GetDlgBar()->GetFileSizeText().endsWith(QStringLiteral(" Bytes")));
        QVERIFY(preview->GetDlgBar()->GetSaveButton()->isEnabled());
        // Frame commands wait for the Compose tab.
        QVERIFY(!session.Router().Action(ID_DUPLICATE_FRAMES)->isEnabled());
        QTest::qWait(20); // the hidden Compose bars leave their room to the tab
        QVERIFY(frame->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/program-preview-tab.png")));

        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QVERIFY(preview->GetPreviewView()->GetPage().isEmpty());
        QVERIFY(frame->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/program-frames-list.png")));
    }
};

VANTORA_QTEST(ProgramFramesTest)
#include "ProgramFramesTest.moc"
