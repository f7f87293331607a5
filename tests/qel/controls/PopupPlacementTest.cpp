#include "common/QtTestRegistry.h"

#include "qel/controls/PopupPlacement.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// A popup of a fixed size hint.
class CSizedPopup : public QWidget {
public:
    explicit CSizedPopup(QSize size) : QWidget(nullptr, Qt::Popup), m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

} // namespace

class PopupPlacementTest : public QObject {
    Q_OBJECT

private slots:
    // The popup opens under its owner while it fits on the screen to the last pixel, above it
    // one pixel later; at the screen's right edge it moves left just enough.
    void opensUnderWhileItFitsAndStaysOnTheScreen_data() {
        QTest::addColumn<int>("spare"); // rows of screen left under the popup when it opens under
        QTest::addColumn<bool>("under");
        QTest::newRow("one row to spare") << 1 << true;
        QTest::newRow("fits exactly") << 0 << true;
        QTest::newRow("one row short") << -1 << false;
    }
    void opensUnderWhileItFitsAndStaysOnTheScreen() {
        QFETCH(int, spare);
        QFETCH(bool, under);
        QWidget owner;
        const QRect avail = owner.screen()->availableGeometry();
        const QSize size(120, 100);
        // The owner's bottom edge lies so that the popup under it ends spare rows before the
        // screen's end, and its left edge so that the popup would pass the right edge by 10.
        owner.setGeometry(avail.left() + avail.width() - size.width() + 10,
                          avail.top() + avail.height() - spare - size.height() - 20, 40, 20);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const QPoint ownerTop = owner.mapToGlobal(QPoint(0, 0));

        CSizedPopup popup(size);
        ShowPopupUnder(&owner, &popup);
        QCOMPARE(popup.geometry().size(), size);
        QCOMPARE(popup.geometry().top(),
                 under ? ownerTop.y() + owner.height() : ownerTop.y() - size.height());
        QCOMPARE(popup.geometry().left(), avail.left() + avail.width() - size.width());
    }
};

VANTORA_QTEST(PopupPlacementTest)
#include "PopupPlacementTest.moc"
