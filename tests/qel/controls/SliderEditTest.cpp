/*
 * Sends mouse clicks, drags and keys to a slider edit and the popup it opens, then checks which
 * value messages reach the recording owner. A fixture holds the widgets; a test usually opens the
 * popup from it, acts on the popup in the popup's own coordinates, and compares the owner's whole
 * log with the expected messages. Because the whole log is compared, setting the range and the
 * start value must itself report nothing.
 */
#include "ControlTestUtil.h"
#include "common/QtTestRegistry.h"

#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/SliderPopup.h"

#include <QPointer>
#include <QTest>

namespace {

// The owner must be declared first, since the initialiser of group takes its address. As a child
// widget, group is deleted by Qt together with the owner. The id 1038 has to match the one in
// SliderValue, or no logged message compares equal.
struct SliderFixture {
    CRecordingOwner owner;
    QWidget* group = new QWidget(&owner);
    CQelSliderEdit* edit = new CQelSliderEdit(group, 1038);

    SliderFixture(int lo, int hi, int start) {
        owner.resize(200, 60);
        group->setGeometry(0, 0, 200, 60);
        edit->setGeometry(10, 10, 80, 24);
        edit->SetRange(lo, hi);
        edit->SetPos(start);
    }

    // Gives null when the click opened no popup or one of another class, so callers check the
    // result before using it.
    CSliderPopup* OpenByButton() {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->DropButtonRect().center());
        return qobject_cast<CSliderPopup*>(edit->SliderPopup());
    }

    // Asks the popup itself where a value lies on the track, so the tests depend on no pixel
    // sizes.
    QPoint At(CSliderPopup* popup, int value) {
        return QPoint(popup->PositionOf(value), popup->height() / 2);
    }
};

Delivery SliderValue(LPARAM value) {
    return {WM_EDIT_VALUE_CHANGED, 1038, value};
}

} // namespace

class SliderEditTest : public QObject {
    Q_OBJECT

private slots:
    // Pressing and moving change only the text. The release is at 75, past the last move at 60, so
    // the release point itself must be taken as the final value, and one message covers the whole
    // drag.
    void dragReportsOnceOnRelease() {
        SliderFixture f(0, 100, 10);
        CSliderPopup* popup = f.OpenByButton();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QTest::mousePress(popup, Qt::LeftButton, {}, f.At(popup, 30));
        QTest::mouseMove(popup, f.At(popup, 60));
        QCOMPARE(f.edit->text(), QString("60")); // the edit follows the drag
        QVERIFY(f.owner.log.empty());
        QTest::mouseRelease(popup, Qt::LeftButton, {}, f.At(popup, 75));
        QCOMPARE(f.owner.log, (std::vector<Delivery>{SliderValue(75)}));
        QCOMPARE(f.edit->GetPos(), 75);
        QVERIFY(popup->isVisible()); // stays open for another drag
    }

    // The value at release is measured against the one before the drag: 40 to 80 and back to 40 is
    // no change.
    void dragBackToTheStartReportsNothing() {
        SliderFixture f(0, 100, 40);
        CSliderPopup* popup = f.OpenByButton();
        QVERIFY(popup);
        QTest::mousePress(popup, Qt::LeftButton, {}, f.At(popup, 80));
        QTest::mouseRelease(popup, Qt::LeftButton, {}, f.At(popup, 40));
        QVERIFY(f.owner.log.empty());
    }

    void trackEndsAreTheRangeEnds_data() {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<int>("x"); // -1: far left, 1: far right
        QTest::addColumn<int>("value");
        QTest::newRow("far left") << -100 << 100 << -1 << -100;
        QTest::newRow("far right") << -100 << 100 << 1 << 100;
        QTest::newRow("single value") << 7 << 7 << 1 << 7;
        QTest::newRow("wide range") << 2 << 256 << 1 << 256;
    }
    void trackEndsAreTheRangeEnds() {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(int, x);
        QFETCH(int, value);
        // Starting at the midpoint (0, 7 and 129 for these ranges) means that the end is reached
        // by the click, except where the range holds a single value.
        SliderFixture f(lo, hi, (lo + hi) / 2);
        CSliderPopup* popup = f.OpenByButton();
        QVERIFY(popup);
        const QPoint at(x < 0 ? 0 : popup->width() - 1, popup->height() / 2);
        QTest::mousePress(popup, Qt::LeftButton, {}, at);
        QTest::mouseRelease(popup, Qt::LeftButton, {}, at);
        QCOMPARE(f.edit->GetPos(), value);
        // Turning a value into a position and back must not lose it, even at the end of the range.
        QCOMPARE(popup->ValueAt(popup->PositionOf(value)), value);
    }

    // Unlike a drag, each key reports at once: Right takes 50 to 51, PageDown goes down ten to 41,
    // and End jumps to 100.
    void keysInTheSliderReportEachStep() {
        SliderFixture f(0, 100, 50);
        QTest::keyClick(f.edit, Qt::Key_F4);
        QPointer<QWidget> popup = f.edit->SliderPopup();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_PageDown);
        QTest::keyClick(popup, Qt::Key_End);
        QCOMPARE(f.owner.log,
                 (std::vector<Delivery>{SliderValue(51), SliderValue(41), SliderValue(100)}));
        QTest::keyClick(popup, Qt::Key_Escape);
        // QPointer turns null when the popup is destroyed. The check is retried while events run,
        // so the deletion may happen after the key call returns.
        QTRY_VERIFY(!popup);
    }

    void typedValueIsCommittedBeforeTheSliderOpens() {
        SliderFixture f(0, 100, 5);
        f.edit->setFocus();
        // Selecting everything makes the typed digits replace the 5 instead of joining it.
        QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.edit, "33");
        QVERIFY(f.owner.log.empty());
        CSliderPopup* popup = f.OpenByButton();
        QVERIFY(popup);
        QCOMPARE(f.owner.log, (std::vector<Delivery>{SliderValue(33)}));
    }

    // The arrows share the edit with the drop button, so the click must step 5 to 6 without
    // opening the popup.
    void spinArrowsStillStep() {
        SliderFixture f(0, 25, 5);
        QTest::mouseClick(f.edit, Qt::LeftButton, {},
                          SpinArrowPoint(f.edit, true, f.edit->DropButtonRect().width()));
        QCOMPARE(f.owner.log, (std::vector<Delivery>{SliderValue(6)}));
        QVERIFY(!f.edit->SliderPopup());
    }
};

VANTORA_QTEST(SliderEditTest)
#include "SliderEditTest.moc"
