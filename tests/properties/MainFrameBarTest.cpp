// The properties bar in the program's main window: the document's banner commands bring up its
// banner tabs, the editing view shows the selected object in it, and text typed without a text
// object chooses the select tool through the window's router.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/text/TextContent.h"
#include "properties/CurrentObjItem.h"
#include "properties/EditPropertiesBar.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/EditBannerView.h"
#include "shell/ShellTestSupport.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"

// There is no shared init(): each test makes its own settings and session. The settings are
// declared first, so they are still in place while the session starts and when it is destroyed.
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
        // The banner tabs are shown without a current object, so code behind them has to expect a
        // null g_pCurrentObjItem.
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
        // The object goes into the frame's object list and its selection list, and the lists alone
        // tell the views nothing: UpdateAllViews() is what makes the editing view pass the item on
        // to the bar.
        current->m_ObjList.AddTail(item);
        current->m_SelList.AddTail(item);
        doc->UpdateAllViews(nullptr, kHintObjects, current);
        CEditPropertiesBar* bar = session.Frame()->GetPropertiesBar();
        QCOMPARE(g_pCurrentObjItem, item);
        QCOMPARE(bar->GetTabBar(0), bar->GetFixedShapeGeneralBar());

        // The controls carry their numbers as object names, which is how the width edit is found.
        auto* width = bar->GetTabBar(0)->findChild<CQelDigitalEdit*>(QStringLiteral("1493"));
        TypeValue(width, QStringLiteral("90"));
        // The new width scales the height with it: 60 x 30 becomes 90 wide, and 30 * 90 / 60 = 45.
        QCOMPARE(
            static_cast<CShapePathGear*>(item->GetObject()->GetContent()->GetPathGear())->m_dHeight,
            45.0);
        doc->OnEditUndo();
        // Undo has to reach the bar as well as the object, so the same edit shows the old width
        // again.
        QCOMPARE(width->GetPos(), 60);
    }

    void typedTextChoosesTheSelectTool() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        CVantoraDoc* doc = session.Doc();
        CAnimFrame* current = doc->GetEditViewFrame();
        CEditPropertiesBar* bar = session.Frame()->GetPropertiesBar();
        CEditBannerView* view = session.Frame()->GetMainView()->GetComposeFrame()->GetEditView();
        // The text bar keeps the text of the object last shown once nothing is selected.
        current->m_ObjList.AddTail(NewShapeItem(new CTextContent));
        current->m_SelList.AddTail(current->m_ObjList.GetTail());
        doc->UpdateAllViews(nullptr, kHintObjects, current);
        // Empties the selection; the text object stays in the frame, which is why two objects are
        // expected below.
        current->m_SelList.ReleaseAll();
        doc->UpdateAllViews(nullptr, kHintObjects, current);
        QVERIFY(g_pCurrentObjItem == nullptr);
        QVERIFY(session.Router().Execute(ID_LINE_TOOL));
        // Mode 8 is the line tool. Starting from a tool other than select is what makes the final
        // check for mode 0 mean something.
        QCOMPARE(view->GetMode(), 8);

        // Sends the text bar's own notice up to the properties bar. With nothing selected it adds
        // a new text object at the end of the list and makes it the current one.
        SendToAncestor<CEditPropertiesBar>(bar->GetTextBar(), WM_TEXT_TYPED, 0, 0);
        QCOMPARE(current->m_ObjList.GetCount(), 2);
        QCOMPARE(g_pCurrentObjItem, current->m_ObjList.GetTail());
        QVERIFY(TextOf(*g_pCurrentObjItem));
        QCOMPARE(view->GetMode(), 0);
    }
};

// The class is declared in a source file, so the moc output for its Q_OBJECT macro is included
// below it.
VANTORA_QTEST(MainFrameBarTest)
#include "MainFrameBarTest.moc"
