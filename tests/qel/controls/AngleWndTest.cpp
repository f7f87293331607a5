/*
 * Drives an angle dial with synthetic mouse and key events, then checks the angle it holds and the
 * messages that reach a recording owner further up the widget tree. Each test builds a fresh
 * fixture, so the log holds just what that test caused. The last field of a message tells an
 * interim angle (0) from a final one (1). Slots ending in _data supply the rows for the slot of
 * the same name.
 */
#include "ControlTestUtil.h"
#include "common/QtTestRegistry.h"

#include "qel/controls/QelAngleWnd.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The plain group sits between wheel and owner, so a message has to pass a parent that is no
// target. The owner comes first because the other two initialisers build on it; as Qt parent it
// also deletes them.
struct WheelFixture {
    CRecordingOwner owner;
    QWidget* group = new QWidget(&owner);
    CQelAngleWnd* wheel = new CQelAngleWnd(group, 1054);

    WheelFixture() {
        owner.resize(100, 100);
        group->setGeometry(0, 0, 100, 100);
        wheel->setGeometry(10, 10, 40, 40); // centre (20, 20) in the wheel
    }
};

} // namespace

class AngleWndTest : public QObject {
    Q_OBJECT

private slots:
    void dragTurnsTheWheel_data() {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<double>("angle");
        QTest::newRow("right") << QPoint(36, 20) << 0.0;
        QTest::newRow("up") << QPoint(20, 4) << 90.0;
        QTest::newRow("left") << QPoint(4, 20) << 180.0;
        QTest::newRow("down") << QPoint(20, 36) << 270.0;
        // Ten right and ten up of the centre. Widget y grows downward, so up is a smaller y while
        // angles grow anticlockwise.
        QTest::newRow("up right") << QPoint(30, 10) << 45.0;
        QTest::newRow("down left") << QPoint(10, 30) << 225.0;
        // Offset (19, -19) is about 27 pixels from the centre, further than the half width of 20,
        // yet the direction is still 45.
        QTest::newRow("outside the dial") << QPoint(39, 1) << 45.0;
    }
    void dragTurnsTheWheel() {
        QFETCH(QPoint, to);
        QFETCH(double, angle);
        WheelFixture f;
        // No row expects 300, so a wheel that ignores the drag fails in each of them.
        f.wheel->SetAngle(300.0);
        QTest::mousePress(f.wheel, Qt::LeftButton, {}, QPoint(20, 30)); // 270
        QTest::mouseMove(f.wheel, QPoint(30, 20));                      // 0
        QTest::mouseMove(f.wheel, to);
        QTest::mouseRelease(f.wheel, Qt::LeftButton, {}, to);
        // A plain difference does not wrap: for the "right" row, an angle just under 360 fails
        // although it points the same way.
        QVERIFY(std::abs(f.wheel->GetAngle() - angle) < 1e-9);

        // Every move says "not final"; the release says "final", once, at the end.
        QVERIFY(f.owner.log.size() >= 2);
        for (size_t i = 0; i + 1 < f.owner.log.size(); ++i)
            QCOMPARE(f.owner.log[i], (Delivery{WM_ANGLE_CHANGED, 1054, 0}));
        QCOMPARE(f.owner.log.back(), (Delivery{WM_ANGLE_CHANGED, 1054, 1}));
    }

    void pressAtTheCentreKeepsTheAngle() {
        WheelFixture f;
        f.wheel->SetAngle(123.0);
        // The centre gives no direction to turn to, so 123 stays, but the release still sends its
        // final message.
        QTest::mouseClick(f.wheel, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(f.wheel->GetAngle(), 123.0);
        QCOMPARE(f.owner.log, (std::vector<Delivery>{{WM_ANGLE_CHANGED, 1054, 1}}));
    }

    void angleFromCodeIsNormalised_data() {
        QTest::addColumn<double>("set");
        QTest::addColumn<double>("angle");
        QTest::newRow("in range") << 45.5 << 45.5;
        QTest::newRow("full turn") << 360.0 << 0.0;
        QTest::newRow("beyond a turn") << 730.25 << 10.25;
        QTest::newRow("negative") << -90.0 << 270.0;
        // Adding 360 to -1e-18 rounds to exactly 360.0 in a double, which lies outside the range;
        // the expected result is 0.
        QTest::newRow("tiny negative") << -1e-18 << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    }
    void angleFromCodeIsNormalised() {
        QFETCH(double, set);
        QFETCH(double, angle);
        WheelFixture f;
        f.wheel->SetAngle(set, false);
        QCOMPARE(f.wheel->GetAngle(), angle);
        QVERIFY(f.owner.log.empty());
    }

    void keysTurnByWholeDegrees_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("angle");
        // The start is rounded to a whole degree before the step: 359.6 becomes 360, plus 1 is
        // 361, which wraps to 1. Likewise 80.2 becomes 80, and Page Up adds 15 to give 95.
        QTest::newRow("up past the turn") << 359.6 << int(Qt::Key_Up) << 1.0;
        QTest::newRow("down below zero") << 0.0 << int(Qt::Key_Down) << 359.0;
        QTest::newRow("page up") << 80.2 << int(Qt::Key_PageUp) << 95.0;
        QTest::newRow("home") << 200.0 << int(Qt::Key_Home) << 0.0;
    }
    void keysTurnByWholeDegrees() {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(double, angle);
        WheelFixture f;
        f.wheel->SetAngle(start);
        QTest::keyClick(f.wheel, Qt::Key(key));
        QCOMPARE(f.wheel->GetAngle(), angle);
        QCOMPARE(f.owner.log, (std::vector<Delivery>{{WM_ANGLE_CHANGED, 1054, 1}}));
    }
};

VANTORA_QTEST(AngleWndTest)
#include "AngleWndTest.moc"
