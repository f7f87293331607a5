// The Edit menu's commands on the toolbars and the keyboard: whatever changes the object
// selection, each button of the main and frame toolbars is enabled as its menu command is once
// the event is handled, no menu opened; Undo and Redo keep their key letters with a step's name.
#include "EditViewSupport.h"

#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "common/QtTestRegistry.h"
#include "widgets/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

enum ESelectionRoute {
    kClickOnEmptyCanvas,
    kCtrlClickOnTheOnlySelected,
    kEscapeMidPress,
    kDeleteKey,
    kUndoKey,
    kRedoKey,
    kPasteKey,
    kTabChange,
};

// The commands whose toolbar buttons differ from what their menu items would show now: empty
// when every button follows its command.
QString ButtonsOffTheirCommands(CEditViewSession& s) {
    CMainFrame* frame = s.Session().Frame();
    const std::pair<QToolBar*, std::vector<UINT>> bars[] = {
        {frame->GetToolBar(),
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT,
          ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_CONTEXT_HELP}},
        {frame->GetFramesBar()->GetFramesListFrame()->GetFrameToolBar(),
         {ID_ADD_FRAME, ID_ADD_FRAMES_FROM_FILES, ID_DUPLICATE_FRAMES, ID_DELETE_FRAMES,
          ID_REVERSE_ORDER, ID_MOVE_TO_FIRST_FRAME, ID_MOVE_TO_LAST_FRAME,
          ID_MOVE_TO_PREVIOUS_FRAME, ID_MOVE_TO_NEXT_FRAME, ID_MOVE_FORWARD}},
    };
    QStringList off;
    for (const auto& [bar, ids] : bars)
        for (UINT id : ids) {
            QWidget* button = bar->widgetForAction(s.Router().Action(id));
            if (!button || button->isEnabled() != s.Router().Query(id).IsEnabled())
                off << QString::number(id);
        }
    return off.join(QLatin1Char(' '));
}

// The Edit menu opened by Alt+E, then the item of the key letter chosen in it.
void ChooseFromEditMenu(CEditViewSession& s, Qt::Key letter) {
    QTest::keyClick(s.Session().Frame(), Qt::Key_E, Qt::AltModifier);
    QMenu* menu = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));
    QCOMPARE(menu->title(), QStringLiteral("&Edit"));
    QTest::keyClick(menu, letter);
    QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
}

} // namespace

class EditMenuTest : public QObject {
    Q_OBJECT
private slots:
    void toolbarsFollowEveryChangeOfTheSelection_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<bool>("selectedAfter");
        QTest::newRow("click on empty canvas") << int(kClickOnEmptyCanvas) << false;
        QTest::newRow("ctrl+click on the only selected")
            << int(kCtrlClickOnTheOnlySelected) << false;
        QTest::newRow("escape after a press") << int(kEscapeMidPress) << true;
        QTest::newRow("delete") << int(kDeleteKey) << false;
        QTest::newRow("undo") << int(kUndoKey) << true;
        QTest::newRow("redo") << int(kRedoKey) << false;
        QTest::newRow("paste") << int(kPasteKey) << true;
        QTest::newRow("tab change") << int(kTabChange) << true;
    }
    void toolbarsFollowEveryChangeOfTheSelection() {
        QFETCH(int, route);
        QFETCH(bool, selectedAfter);
        SLocalClipboard local;
        CEditViewSession s;
        SMessageLog yes(IDYES);
        CObjItem* box = s.AddBox(10, 10, 30, 20);
        const QPoint onBox = s.ClientOf(20, 20), empty = s.ClientOf(150, 60);
        s.Frame()->m_SelList.AddTail(box);
        switch (route) {
        case kEscapeMidPress:
            s.Frame()->m_SelList.ReleaseAll();
            break;
        case kUndoKey:
        case kRedoKey:
            s.Command(ID_EDIT_CLEAR);
            if (route == kRedoKey)
                s.Command(ID_EDIT_UNDO);
            break;
        case kPasteKey:
            s.Command(ID_EDIT_COPY);
            s.Frame()->m_SelList.ReleaseAll();
            break;
        default:
            break;
        }
        // The view holds the keyboard already, so no move of the focus updates the commands.
        s.Session().Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.Session().Frame()));
        s.View()->setFocus();
        QCoreApplication::processEvents();
        s.Router().UpdateCommandUi();
        QCOMPARE(ButtonsOffTheirCommands(s), QString());

        switch (route) {
        case kClickOnEmptyCanvas:
            s.Click(empty);
            break;
        case kCtrlClickOnTheOnlySelected:
            s.Click(onBox, Qt::ControlModifier);
            break;
        case kEscapeMidPress:
            s.Press(onBox);
            QTest::keyClick(s.View(), Qt::Key_Escape);
            s.Release(onBox);
            break;
        case kDeleteKey:
            QTest::keyClick(s.View(), Qt::Key_Delete);
            break;
        case kUndoKey:
            QTest::keyClick(s.View(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case kRedoKey:
            QTest::keyClick(s.View(), Qt::Key_Y, Qt::ControlModifier);
            break;
        case kPasteKey:
            QTest::keyClick(s.View(), Qt::Key_V, Qt::ControlModifier);
            break;
        case kTabChange:
            ClickTab(s.Session().Frame()->GetMainView(), 1);
            break;
        }
        QCOMPARE(s.Frame()->m_SelList.IsEmpty(), !selectedAfter);
        // The update the change scheduled runs; no menu is opened, which would run one itself.
        QCoreApplication::processEvents();
        QCOMPARE(ButtonsOffTheirCommands(s), QString());
    }

    void undoAndRedoByTheirKeyLettersInTheEditMenu() {
        CEditViewSession s;
        s.Command(ID_SHAPE_FIRST); // Rectangle
        s.Drag(s.ClientOf(10, 10), s.ClientOf(60, 40));
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        s.Session().Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.Session().Frame()));
        QAction* undo = s.Router().Action(ID_EDIT_UNDO);
        QAction* redo = s.Router().Action(ID_EDIT_REDO);

        ChooseFromEditMenu(s, Qt::Key_U);
        QCOMPARE(s.UndoCount(), 0);
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        QCOMPARE(s.Doc()->m_UndoManager.GetRedoMenuState().text, std::string("Redo Add Shape"));
        QCOMPARE(redo->text(), QStringLiteral("&Redo Add Shape"));

        ChooseFromEditMenu(s, Qt::Key_R);
        QCOMPARE(s.UndoCount(), 1);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        QCOMPARE(s.UndoText(), std::string("Undo Add Shape"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add Shape"));
        // The toolbar's tooltips and the status bar's prompts name no key letter.
        for (QAction* action : {undo, redo}) {
            QVERIFY2(!action->toolTip().contains(QLatin1Char('&')), qPrintable(action->toolTip()));
            QVERIFY2(!action->statusTip().contains(QLatin1Char('&')),
                     qPrintable(action->statusTip()));
        }
        QCOMPARE(s.Session().Frame()->GetToolBar()->widgetForAction(undo)->toolTip(),
                 QStringLiteral("Undo"));
    }
};

VANTORA_QTEST(EditMenuTest)
#include "EditMenuTest.moc"
