// The command router: enabling by handlers and update handlers, triggers that decide again,
// keys, the text inputs that take the edit commands, and typing not yet applied, which Undo and
// Redo drop and every other command applies first.
#include "common/QtTestRegistry.h"
#include "qel/controls/QelDigitalEdit.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/HistoryKeyFilter.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr UINT kCommand = 40001;

// A window with a focusable plain area, the text inputs the edit commands go to and a number
// field that applies its typing at Enter or when it is left.
struct RouterWindow {
    RouterWindow() : router(&window) {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        number = new CQelDigitalEdit;
        number->SetRange(0, 100);
        number->SetPos(5);
        plain = new QWidget;
        plain->setFocusPolicy(Qt::StrongFocus);
        plain->setMinimumSize(50, 50);
        line = new QLineEdit(QStringLiteral("abc"));
        spin = new QSpinBox;
        spin->setValue(45);
        text = new QPlainTextEdit(QStringLiteral("xyz"));
        layout->addWidget(plain);
        layout->addWidget(line);
        layout->addWidget(spin);
        layout->addWidget(text);
        layout->addWidget(number);
        window.setCentralWidget(central);
        window.show();
        active = QTest::qWaitForWindowActive(&window);
    }
    bool active = false;
    QMainWindow window;
    CCommandRouter router;
    QWidget* plain;
    QLineEdit* line;
    QSpinBox* spin;
    QPlainTextEdit* text;
    CQelDigitalEdit* number;
};

} // namespace

class RouterTest : public QObject {
    Q_OBJECT
private slots:
    void enablingFollowsHandlersAndUpdates() {
        QMainWindow window;
        CCommandRouter router(&window);
        bool enable = false;
        QVERIFY(router.Add(kCommand, [] {}));
        QVERIFY(router.AddUpdate(kCommand + 1, [&](CCmdUI& ui) { ui.Enable(enable); }));
        QVERIFY(router.Add(kCommand + 1, [] {}));
        QVERIFY(router.AddUpdate(kCommand + 2, [](CCmdUI& ui) { ui.SetCheck(1); }));
        router.UpdateCommandUi();
        QVERIFY(router.Action(kCommand)->isEnabled());      // handler, no update
        QVERIFY(!router.Action(kCommand + 1)->isEnabled()); // the update disables
        QVERIFY(!router.Action(kCommand + 3)->isEnabled()); // nothing registered
        QVERIFY(!router.Action(kCommand + 2)->isEnabled()); // update, no handler
        QVERIFY(router.Action(kCommand + 2)->isChecked());
        QVERIFY(!router.Action(kCommand)->isCheckable()); // no check mark without SetCheck
        enable = true;
        router.UpdateCommandUi();
        QVERIFY(router.Action(kCommand + 1)->isEnabled());
    }

    void aSecondRegistrationIsRefused() {
        QMainWindow window;
        CCommandRouter router(&window);
        int ran = 0;
        QVERIFY(router.AddRange(kCommand, kCommand + 5, [&](UINT id) { ran = int(id); }));
        QVERIFY(!router.Add(kCommand + 3, [] {}));
        QVERIFY(!router.AddRange(kCommand + 5, kCommand + 9, [](UINT) {}));
        QVERIFY(router.Add(kCommand + 6, [] {})); // the refused range left no trace
        QVERIFY(router.AddUpdateRange(kCommand, kCommand + 1, [](CCmdUI&) {}));
        QVERIFY(!router.AddUpdate(kCommand + 1, [](CCmdUI&) {}));
        QVERIFY(router.Execute(kCommand + 4));
        QCOMPARE(ran, int(kCommand + 4));
    }

    void updateHandlersSetTextAndChecks() {
        QMainWindow window;
        CCommandRouter router(&window);
        QString text = QStringLiteral("Undo Add Frame");
        router.Add(ID_EDIT_UNDO, [] {});
        router.AddUpdate(ID_EDIT_UNDO, [&](CCmdUI& ui) { ui.SetText(text); });
        QAction* undo = router.Action(ID_EDIT_UNDO);
        QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(undo->statusTip(), QStringLiteral("Undo the last action"));
        QCOMPARE(undo->text(), QStringLiteral("Undo Add Frame"));
        text = QStringLiteral("Redo Add Frame");
        QMenu menu;
        router.AddMenuItem(&menu, ID_EDIT_UNDO);
        router.WatchMenu(&menu);
        emit menu.aboutToShow();
        QCOMPARE(undo->text(), QStringLiteral("Redo Add Frame"));
    }

    // A key acts on the command's state now: the key of a command disabled since the last update
    // pass does nothing, and one enabled since works when the pass is scheduled and the key
    // comes before the event loop runs it, as an edit's Enter and the next key can.
    void aKeyActsOnTheCommandsStateNow() {
        RouterWindow w;
        QVERIFY(w.active);
        bool enabled = true;
        int ran = 0;
        w.router.Add(kCommand, [&] { ++ran; });
        w.router.AddUpdate(kCommand, [&](CCmdUI& ui) { ui.Enable(enabled); });
        w.router.Action(kCommand)->setShortcut(QKeySequence(Qt::Key_F7));
        w.router.UpdateCommandUi();
        w.plain->setFocus();
        QTest::keyClick(w.plain, Qt::Key_F7);
        QCOMPARE(ran, 1);

        enabled = false; // the action still shows enabled
        QVERIFY(w.router.Action(kCommand)->isEnabled());
        QTest::keyClick(w.plain, Qt::Key_F7);
        QCOMPARE(ran, 1);
        QVERIFY(!w.router.Action(kCommand)->isEnabled());

        enabled = true;
        w.router.ScheduleUpdate();
        QTest::keyClick(w.plain, Qt::Key_F7);
        QCOMPARE(ran, 2);
    }

    // A key that comes before a scheduled update pass brings up to date the commands it is a key
    // of, and those alone: a key of no command asks no command. Undo's key does so in a field too,
    // where a filter made after the router takes its override.
    void aKeyBringsUpToDateItsOwnCommandsAlone() {
        RouterWindow w;
        QVERIFY(w.active);
        new CHistoryKeyFilter(&w.window);
        bool enabled = false;
        int undone = 0, undoAsked = 0, otherAsked = 0;
        int undoAskedAtRun = -1, otherAskedAtRun = -1;
        w.router.Add(ID_EDIT_UNDO, [&] {
            ++undone;
            undoAskedAtRun = undoAsked;
            otherAskedAtRun = otherAsked;
        });
        w.router.AddUpdate(ID_EDIT_UNDO, [&](CCmdUI& ui) {
            ++undoAsked;
            ui.Enable(enabled);
        });
        w.router.Add(kCommand, [] {});
        w.router.AddUpdate(kCommand, [&](CCmdUI&) { ++otherAsked; });
        w.router.Action(ID_EDIT_UNDO);
        w.router.Action(kCommand)->setShortcut(QKeySequence(Qt::Key_F7));
        w.router.UpdateCommandUi();
        undoAsked = otherAsked = 0;

        enabled = true; // as an applied value leaves it, its update pass still to come
        w.router.ScheduleUpdate();
        w.plain->setFocus();
        QTest::keyClick(w.plain, Qt::Key_Right);
        QCOMPARE(undoAsked + otherAsked, 0);
        w.line->setFocus();
        QTest::keyClick(w.line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undone, 1);
        // Once by the key however far its override went, once by the trigger.
        QCOMPARE(undoAskedAtRun, 2);
        QCOMPARE(otherAskedAtRun, 0);
        QCOMPARE(w.line->text(), QStringLiteral("abc"));
    }

    // Typing not applied in a field: Undo and Redo drop it and the field shows its value; any
    // other command applies it first, as leaving the field does; an edit command on a text input
    // acts on the typing itself, and a disabled command leaves it.
    void typingNotAppliedIsDroppedByUndoAndAppliedByOtherCommands() {
        RouterWindow w;
        QVERIFY(w.active);
        bool redoEnabled = true;
        int seen = -1;
        for (UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO, kCommand, ID_EDIT_COPY})
            w.router.Add(id, [&] { seen = w.number->GetPos(); });
        w.router.AddUpdate(ID_EDIT_REDO, [&](CCmdUI& ui) { ui.Enable(redoEnabled); });
        const auto typeAndRun = [&](UINT id) {
            w.number->setFocus();
            QTest::keyClick(w.number, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.number, QStringLiteral("77"));
            seen = -1;
            return w.router.Execute(id);
        };
        for (UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
            QVERIFY(typeAndRun(id));
            QCOMPARE(seen, 5);
            QCOMPARE(w.number->text(), QStringLiteral("5"));
            w.plain->setFocus();
            QCOMPARE(w.number->GetPos(), 5);
        }
        QVERIFY(typeAndRun(ID_EDIT_COPY));
        QCOMPARE(seen, -1);
        QCOMPARE(w.number->text(), QStringLiteral("77"));
        QCOMPARE(w.number->GetPos(), 5);
        redoEnabled = false;
        QVERIFY(!typeAndRun(ID_EDIT_REDO));
        QCOMPARE(w.number->text(), QStringLiteral("77"));
        QCOMPARE(w.number->GetPos(), 5);
        QVERIFY(typeAndRun(kCommand));
        QCOMPARE(seen, 77);
    }

    // Delete, Cut, Copy and Paste edit the focused text input and never run the document's
    // handlers; elsewhere the handlers run.
    void editCommandsGoToTheFocusedTextInput() {
        RouterWindow w;
        QVERIFY(w.active);
        QStringList ran;
        for (UINT id : {ID_EDIT_CLEAR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
            w.router.Add(id, [&ran, id] { ran << QString::number(id); });
        for (UINT id : {ID_EDIT_CLEAR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
            w.router.Action(id);
        w.router.UpdateCommandUi();

        w.line->setFocus();
        w.line->setCursorPosition(0);
        QTest::keyClick(w.line, Qt::Key_Delete);
        QCOMPARE(w.line->text(), QStringLiteral("bc"));
        // From the menu too: the action deletes in the line edit.
        w.router.Action(ID_EDIT_CLEAR)->trigger();
        QCOMPARE(w.line->text(), QStringLiteral("c"));
        w.line->selectAll();
        w.router.Action(ID_EDIT_CUT)->trigger();
        QCOMPARE(w.line->text(), QString());
        w.router.Action(ID_EDIT_PASTE)->trigger();
        QCOMPARE(w.line->text(), QStringLiteral("c"));

        w.spin->setFocus();
        w.spin->selectAll();
        w.router.Action(ID_EDIT_CLEAR)->trigger();
        QCOMPARE(w.spin->text(), QString());

        w.text->setFocus();
        w.text->moveCursor(QTextCursor::Start);
        QTest::keyClick(w.text, Qt::Key_Delete);
        w.router.Action(ID_EDIT_CLEAR)->trigger();
        QCOMPARE(w.text->toPlainText(), QStringLiteral("z"));
        QVERIFY(ran.isEmpty());

        w.line->setReadOnly(true);
        w.line->setFocus();
        QVERIFY(!w.router.Execute(ID_EDIT_CLEAR));
        QVERIFY(w.router.Query(ID_EDIT_COPY).IsEnabled());

        w.plain->setFocus();
        w.router.UpdateCommandUi();
        QTest::keyClick(w.plain, Qt::Key_Delete);
        w.router.Action(ID_EDIT_COPY)->trigger();
        QCOMPARE(ran, (QStringList{QString::number(ID_EDIT_CLEAR), QString::number(ID_EDIT_COPY)}));
    }
};

VANTORA_QTEST(RouterTest)
#include "RouterTest.moc"
