/*
 * Checks a spin box for whole numbers by the value it holds, the text it shows and the messages it
 * sends to a recording owner. Typing stays pending until Return, leaving the field or a step that
 * moves the value settles it; a settled value is reported once, and only if it differs from the
 * old one. Values set by code are not reported and may lie beyond the range, which typing and
 * stepping must then cope with. Each test shows the owner as the active window first, since the
 * outcome depends on focus.
 */
#include "ControlTestUtil.h"
#include "common/QtTestRegistry.h"

#include "qel/controls/QelDigitalEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

namespace {

// Owner > group box stand-in > edit, plus a second field to move the focus to.
struct DigitalFixture {
    // Declared first because the widgets below are built as its descendants; it deletes them when
    // the fixture goes.
    CRecordingOwner owner;
    QWidget* group = new QWidget(&owner);
    CQelDigitalEdit* edit = new CQelDigitalEdit(group, 1046);
    QLineEdit* other = new QLineEdit(&owner);

    DigitalFixture(int lo, int hi, int start) {
        owner.resize(240, 80);
        group->setGeometry(0, 0, 240, 40);
        edit->setGeometry(10, 8, 90, 24);
        other->setGeometry(120, 48, 90, 24);
        // The order matters: SetRange pulls the current value into the new range, while SetPos
        // takes a value as it is. Only this way can a test start at 2500 with a range of 1 to
        // 2000.
        edit->SetRange(lo, hi);
        edit->SetPos(start);
    }

    // Replaces the whole text but commits nothing. Show the window active before calling this, or
    // the field does not get the focus.
    void TypeOver(const QString& text) {
        edit->setFocus();
        // With everything selected, the first character typed replaces the old text. An empty
        // string types nothing, so it needs Backspace to clear the selection.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
};

// The message a commit should produce: the control's id 1046 in wParam and the new value in
// lParam.
Delivery DigitalValue(LPARAM value) {
    return {WM_EDIT_VALUE_CHANGED, 1046, value};
}

// One step of the named kind: "arrow up/down" (a click), "wheel up", "key up/down/pageup/pagedown"
// or "stepBy N" (the call itself, as the spin box makes it).
void Step(CQelDigitalEdit* edit, const QString& input) {
    if (input == "arrow up" || input == "arrow down") {
        // The position is worked out from the current style, so the click finds the arrow whatever
        // the platform's look.
        QTest::mouseClick(edit, Qt::LeftButton, {}, SpinArrowPoint(edit, input == "arrow up"));
    } else if (input == "wheel up") {
        const QPoint at = edit->rect().center();
        // An angle delta of 120 is one notch of an ordinary mouse wheel, turned away from the
        // user.
        QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
    } else if (input.startsWith("stepBy ")) {
        // Skips the seven characters of "stepBy ", so "stepBy -1" gives -1.
        edit->stepBy(input.mid(7).toInt());
    } else {
        // Any name not matched here ends up as Page Down, so a new kind of input needs its own
        // case.
        const Qt::Key key = input == "key up"       ? Qt::Key_Up
                            : input == "key down"   ? Qt::Key_Down
                            : input == "key pageup" ? Qt::Key_PageUp
                                                    : Qt::Key_PageDown;
        QTest::keyClick(edit, key);
    }
}

} // namespace

class DigitalEditTest : public QObject {
    Q_OBJECT

private slots:
    void typedValueIsReportedOnEnter_data() {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << 0 << 359 << 10 << "42" << true << 42;
        // A typed value past an end is not refused but moved to that end: 500 becomes 359, and
        // that is what gets reported.
        QTest::newRow("above the range") << 0 << 359 << 10 << "500" << true << 359;
        QTest::newRow("below the range") << 10 << 100 << 50 << "-5" << true << 10;
        QTest::newRow("negative range") << -2000 << 2000 << 5 << "-1500" << true << -1500;
        // Too large for an int, so it has to end at the top of the range instead of wrapping or
        // being dropped.
        QTest::newRow("beyond 32 bits")
            << -2147483647 << 2147483647 << 0 << "9999999999" << true << 2147483647;
        // The x is rejected as it is typed while the digits around it stay, which leaves 42.
        QTest::newRow("letters are refused") << 0 << 100 << 0 << "4x2" << true << 42;
        QTest::newRow("same value") << 0 << 100 << 42 << "42" << false << 42;
        // Text that is no number restores the old value on Return, as does the lone minus below;
        // nothing is reported.
        QTest::newRow("emptied field") << 0 << 100 << 42 << "" << false << 42;
        QTest::newRow("lone minus") << -10 << 10 << 3 << "-" << false << 3;
        // A value from code beyond the range is shown as it is; only a different one typed is
        // held to the range.
        QTest::newRow("value beyond the range again") << 0 << 83 << 100 << "100" << false << 100;
        QTest::newRow("value below the range again") << 10 << 100 << 5 << "5" << false << 5;
        // 85 differs from the shown 100, so the range applies and gives 83, although the old value
        // was itself beyond it.
        QTest::newRow("from beyond the range past it") << 0 << 83 << 100 << "85" << true << 83;
        QTest::newRow("from beyond the range into it") << 0 << 83 << 100 << "50" << true << 50;
    }
    void typedValueIsReportedOnEnter() {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(bool, reported);
        QFETCH(int, value);
        DigitalFixture f(lo, hi, start);
        QVERIFY(ShowActive(&f.owner));
        f.TypeOver(typed);
        QVERIFY(f.owner.log.empty()); // never per keystroke
        QTest::keyClick(f.edit, Qt::Key_Return);
        const std::vector<Delivery> expected =
            reported ? std::vector<Delivery>{DigitalValue(value)} : std::vector<Delivery>{};
        QCOMPARE(f.owner.log, expected);
        QCOMPARE(f.edit->GetPos(), value);
        // The text must follow the settled value: after "500" the field shows 359, and after an
        // emptied field it shows 42 again.
        QCOMPARE(f.edit->text(), QString::number(value));
    }

    void leavingTheFieldCommitsIt() {
        DigitalFixture f(0, 100, 5);
        QVERIFY(ShowActive(&f.owner));
        f.TypeOver("77");
        f.other->setFocus();
        QCOMPARE(f.owner.log, (std::vector<Delivery>{DigitalValue(77)}));
        f.edit->setFocus();
        f.other->setFocus(); // nothing typed this time
        // The log is never cleared, so a size still at 1 means the second visit added nothing.
        QCOMPARE(f.owner.log.size(), size_t(1));
    }

    // A menu that takes the focus is no leaving: the command chosen from it settles the typing,
    // and without one the field has it back as typed. Any other popup is a leaving.
    void aMenuTakingTheFocusLeavesTheTyping() {
        DigitalFixture f(0, 100, 5);
        QVERIFY(ShowActive(&f.owner));
        f.TypeOver("77");
        // A stack object with a Qt parent: it is declared after the fixture so that it is
        // destroyed first and leaves its parent. The other way round, the owner would delete it as
        // a child. The same holds for the popup below.
        QMenu menu(&f.owner);
        menu.addAction(QStringLiteral("Item"));
        menu.popup(f.owner.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }));
        menu.close();
        // Waits until the menu is really gone, so that the checks see the field after the menu has
        // come and gone.
        QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        QVERIFY(f.owner.log.empty());
        QCOMPARE(f.edit->text(), QStringLiteral("77"));

        QWidget popup(&f.owner, Qt::Popup);
        popup.resize(40, 40);
        popup.show();
        // The same typing is still pending here; this popup is not a menu, so its appearance
        // commits 77.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &popup; }));
        QCOMPARE(f.owner.log, (std::vector<Delivery>{DigitalValue(77)}));
        popup.close();
    }

    void valuesFromCodeAreNotReported() {
        DigitalFixture f(0, 359, 10);
        QVERIFY(ShowActive(&f.owner));
        f.edit->SetPos(500); // shown as it is, beyond the range
        QCOMPARE(f.edit->GetPos(), 500);
        QCOMPARE(f.edit->text(), QString("500"));
        // Entering and leaving without typing must not count as a commit, which would pull 500
        // into the range.
        f.edit->setFocus();
        f.other->setFocus();
        QCOMPARE(f.edit->GetPos(), 500);
        // The ends are sorted to 0 and 100, and the new range then moves 500 to 100 without a
        // message.
        f.edit->SetRange(100, 0); // either order
        QCOMPARE(f.edit->GetPos(), 100);
        QCOMPARE(f.edit->GetMinimum(), 0);
        QCOMPARE(f.edit->text(), QString("100"));
        QVERIFY(f.owner.log.empty());
    }

    void eachStepIsReportedOnce_data() {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("value");
        QTest::newRow("up arrow") << 0 << 100 << 50 << "arrow up" << 51;
        QTest::newRow("down arrow") << 0 << 100 << 50 << "arrow down" << 49;
        QTest::newRow("wheel") << 0 << 100 << 50 << "wheel up" << 51;
        QTest::newRow("Up key") << 0 << 100 << 50 << "key up" << 51;
        QTest::newRow("Down key") << 0 << 100 << 50 << "key down" << 49;
        // A page is ten steps, so 50 becomes 60; in the next row 95 plus 10 would be 105 and stops
        // at 100.
        QTest::newRow("PageUp key") << 0 << 100 << 50 << "key pageup" << 60;
        QTest::newRow("PageUp near the end") << 0 << 100 << 95 << "key pageup" << 100;
        QTest::newRow("up at the maximum") << 0 << 100 << 100 << "key up" << 100;
        QTest::newRow("arrow at the minimum") << 0 << 100 << 0 << "arrow down" << 0;
        QTest::newRow("down from the 32-bit top")
            << -2147483647 << 2147483647 << 2147483647 << "key down" << 2147483646;
        // One more than 2147483647 does not fit an int, so the step must stop at the end without
        // computing a wrapped value.
        QTest::newRow("up at the 32-bit top")
            << -2147483647 << 2147483647 << 2147483647 << "key up" << 2147483647;
    }
    void eachStepIsReportedOnce() {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(int, start);
        QFETCH(QString, input);
        QFETCH(int, value);
        DigitalFixture f(lo, hi, start);
        QVERIFY(ShowActive(&f.owner));
        f.edit->setFocus();
        Step(f.edit, input);
        // A step that cannot move, such as Up at 100, expects an empty log. Comparing the whole
        // log also catches a step reported twice.
        const std::vector<Delivery> expected =
            value != start ? std::vector<Delivery>{DigitalValue(value)} : std::vector<Delivery>{};
        QCOMPARE(f.owner.log, expected);
        QCOMPARE(f.edit->GetPos(), value);
    }

    // From a value beyond the range, shown or typed, a step toward the range lands on its end,
    // as a typed value past the end does; a step away changes nothing.
    void stepFromBeyondTheRange_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed"); // not committed; empty: nothing typed
        QTest::addColumn<int>("value");
        // The range is 1 to 2000.
        QTest::newRow("above, Down key") << "key down" << 2500 << "" << 2000;
        QTest::newRow("above, down arrow") << "arrow down" << 2500 << "" << 2000;
        QTest::newRow("above, PageDown key") << "key pagedown" << 2500 << "" << 2000;
        // Plain arithmetic would give 2003 - 10 = 1993, inside the range, but a step from beyond
        // first stops at the end it crosses.
        QTest::newRow("just above, PageDown key") << "key pagedown" << 2003 << "" << 2000;
        QTest::newRow("above, Up key") << "key up" << 2500 << "" << 2500;
        QTest::newRow("above, up arrow") << "arrow up" << 2500 << "" << 2500;
        QTest::newRow("above, step up") << "stepBy 1" << 2500 << "" << 2500;
        // One step would only reach -39, still below the range; the step lands on 1 instead.
        QTest::newRow("below, Up key") << "key up" << -40 << "" << 1;
        QTest::newRow("below, PageUp key") << "key pageup" << -40 << "" << 1;
        QTest::newRow("below, Down key") << "key down" << -40 << "" << -40;
        QTest::newRow("below, step down") << "stepBy -1" << -40 << "" << -40;
        QTest::newRow("typed above, Down key") << "key down" << 100 << "2500" << 2000;
        QTest::newRow("typed beyond 32 bits, Down key")
            << "key down" << 100 << "9999999999" << 2000;
        QTest::newRow("typed below, Up key") << "key up" << 100 << "-40" << 1;
        // The step leads further away from the range, so it does nothing at all: the value stays
        // 100, no message goes out and the pending "2500" stays in the field.
        QTest::newRow("typed above, step up") << "stepBy 1" << 100 << "2500" << 100;
        // A step from inside the range is held to it, even onto the value shown before.
        QTest::newRow("typed inside, PageUp key onto the value")
            << "key pageup" << 2005 << "1995" << 2000;
    }
    void stepFromBeyondTheRange() {
        QFETCH(QString, input);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, value);
        DigitalFixture f(1, 2000, start);
        QVERIFY(ShowActive(&f.owner));
        f.edit->setFocus();
        if (!typed.isEmpty())
            f.TypeOver(typed);
        Step(f.edit, input);
        const std::vector<Delivery> expected =
            value != start ? std::vector<Delivery>{DigitalValue(value)} : std::vector<Delivery>{};
        QCOMPARE(f.owner.log, expected);
        QCOMPARE(f.edit->GetPos(), value);
        // If the step changed nothing, text typed before it must still stand there uncommitted;
        // otherwise the field shows the value.
        QCOMPARE(f.edit->text(),
                 value == start && !typed.isEmpty() ? typed : QString::number(value));
    }

    void typedTextIsTheBaseOfAStep() {
        DigitalFixture f(0, 100, 10);
        QVERIFY(ShowActive(&f.owner));
        f.TypeOver("30");
        QTest::keyClick(f.edit, Qt::Key_Up);
        // The step settles the typing and moves on in one go: 30 is not reported on its own, just
        // the 31 it leads to.
        QCOMPARE(f.owner.log, (std::vector<Delivery>{DigitalValue(31)}));
    }

    void pressOnTheFrameDoesNotHoldBackSteps() {
        DigitalFixture f(0, 100, 50);
        QVERIFY(ShowActive(&f.owner));
        // A press beside the arrows goes on to the parent, which gets the release.
        QTest::mousePress(f.edit, Qt::LeftButton, {}, QPoint(0, 0));
        // The edit gets no release for that press. Had it taken the press for a held arrow, it
        // would keep this step back and the log would stay empty.
        QTest::keyClick(f.edit, Qt::Key_Up);
        QCOMPARE(f.owner.log, (std::vector<Delivery>{DigitalValue(51)}));
    }

    void heldArrowReportsOnceOnRelease() {
        DigitalFixture f(0, 1000, 0);
        QVERIFY(ShowActive(&f.owner));
        const QPoint up = SpinArrowPoint(f.edit, true);
        QTest::mousePress(f.edit, Qt::LeftButton, {}, up);
        // Waiting for 3 proves that the repeat is running, as the press alone makes one step. The
        // range up to 1000 leaves it plenty of room.
        QTRY_VERIFY(f.edit->GetPos() >= 3); // the arrow repeats while held
        QVERIFY(f.owner.log.empty());
        QTest::mouseRelease(f.edit, Qt::LeftButton, {}, up);
        // Read after the release, because the repeat may have gone past 3 by then; the single
        // message must carry this last value.
        const int reached = f.edit->GetPos();
        QCOMPARE(f.owner.log, (std::vector<Delivery>{DigitalValue(reached)}));
    }
};

VANTORA_QTEST(DigitalEditTest)
#include "DigitalEditTest.moc"
