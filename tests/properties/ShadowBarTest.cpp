// The shadow and glow bar: the style, each setting of the drop shadow and the glow as one undo
// step with its own menu texts, and the defaults without an object.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/ObjShadowDlgBar.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelDigitalEdit.h"
#include "qel/controls/QelSliderEdit.h"

#include <QLabel>
#include <QRadioButton>

#include <functional>

namespace {

// A click with no point goes to the widget's centre, but a radio button takes clicks only on its
// indicator and text. In a button wider than its text the centre can miss, so the click goes 8
// pixels from the left edge at mid-height.
void ClickRadio(QRadioButton* radio) {
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

} // namespace

// QtTest runs init and cleanup around each test function and each data row, so all of them start
// with a new session, bar and item. That is why the tests compare the undo count with plain
// numbers and not with an earlier count.
class ShadowBarTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        m_pBar = std::make_unique<CObjShadowDlgBarEx>();
        // The view gets a raw pointer to the bar, which m_pBar owns, so cleanup has to clear it
        // before the bar goes.
        m_pSession->View().m_pBar = m_pBar.get();
        m_pBar->resize(m_pBar->sizeHint());
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
        m_pItem = std::make_unique<CHeld<CObjItem>>(NewShapeItem(40, 30));
        // The global and the argument of UpdateFromObject have to name the same item, so the two
        // are set together here.
        g_pCurrentObjItem = m_pItem->get();
        m_pBar->UpdateFromObject(m_pItem->get());
    }
    // The raw pointers are cleared before what they point to is freed: the view's pointer before
    // the bar, the global before the item. The session, made first, goes last.
    void cleanup() {
        m_pSession->View().m_pBar = nullptr;
        m_pBar.reset();
        g_pCurrentObjItem = nullptr;
        m_pItem.reset();
        m_pSession.reset();
    }

    // Takes one item through the styles 1, 2 and 0 by clicks and then undoes the last one,
    // checking at each stop both the object's data and which controls the bar offers.
    void noneFreesTheShadowAndDropShadowBuildsIt() {
        CDibObject* object = m_pItem->get()->GetObject();
        QVERIFY(!m_pBar->GetSizeEdit()->isEnabled()); // no shadow yet
        ClickRadio(m_pBar->GetStyleButton(1));
        QCOMPARE(object->m_nShadowStyle, 1);
        QVERIFY(object->GetShadowBitmap());
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Shadow Style"));
        QVERIFY(m_pBar->GetSizeEdit()->isEnabled());
        QVERIFY(!m_pBar->GetAngleEdit()->isHidden());
        ClickRadio(m_pBar->GetStyleButton(2));
        // The glow has no direction, so its angle edit is hidden. The distance edit stays and
        // serves as the range in percent, with its own label and a value of 50.
        QVERIFY(m_pBar->GetAngleEdit()->isHidden());
        QCOMPARE(m_pBar->GetDistanceLabel()->text(), QStringLiteral("Adjust Range:"));
        QCOMPARE(m_pBar->GetDistanceNote()->text(), QStringLiteral("%"));
        QCOMPARE(m_pBar->GetDistanceEdit()->GetPos(), 50);
        ClickRadio(m_pBar->GetStyleButton(0));
        QCOMPARE(object->m_nShadowStyle, 0);
        QVERIFY(!object->GetShadowBitmap());
        // One step for each of the three clicks, none of them merged.
        QCOMPARE(m_pSession->UndoCount(), 3);
        // Undo goes from style 0 back to 2. The bitmap freed by that click has to exist again, and
        // the checked button shows that the bar follows an undo without the test reloading it.
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(object->m_nShadowStyle, 2);
        QVERIFY(object->GetShadowBitmap());
        QVERIFY(m_pBar->GetStyleButton(2)->isChecked());
    }

    // The typed value of a row must differ from what a new object holds, or the test finds no
    // change to undo. The same edit appears under both styles with different action texts, so
    // style and edit together choose the text.
    void eachSettingIsOneStep_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::newRow("drop size") << 1 << "size"
                                   << "8"
                                   << "Modify Drop Shadow Size";
        QTest::newRow("drop spread") << 1 << "spread"
                                     << "20"
                                     << "Modify Drop Shadow Spread";
        QTest::newRow("transparency") << 1 << "transparency"
                                      << "100"
                                      << "Modify Shadow's Transparency";
        QTest::newRow("distance") << 1 << "distance"
                                  << "12"
                                  << "Modify Shadow Distance";
        QTest::newRow("angle") << 1 << "angle"
                               << "30"
                               << "Modify Shadow Angle";
        QTest::newRow("glow size") << 2 << "size"
                                   << "9"
                                   << "Modify Outer Glow Size";
        QTest::newRow("glow spread") << 2 << "spread"
                                     << "40"
                                     << "Modify Outer Glow Spread";
        // In the glow style the range is typed into the distance edit, so this row names
        // "distance" and not a field of its own.
        QTest::newRow("glow range") << 2 << "distance"
                                    << "70"
                                    << "Modify Outer Glow Range";
    }
    void eachSettingIsOneStep() {
        QFETCH(int, style);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, action);
        CDibObject* object = m_pItem->get()->GetObject();
        // The style is written straight into the object, which records no undo step. The bar is
        // then reloaded by hand, and the typing below has to account for the single step counted.
        object->m_nShadowStyle = style;
        object->UpdateShadow();
        m_pBar->UpdateFromObject(m_pItem->get());
        // Joins nine shadow values into one string, read anew from the object at each call. One
        // comparison then covers the edited setting and the eight others, so an undo that restored
        // too little would show.
        const auto state = [object] {
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                .arg(object->m_nDropSize)
                .arg(object->m_nDropSpread)
                .arg(object->m_byShadowTransparency)
                .arg(object->m_nDistance)
                .arg(object->m_nAngle)
                .arg(object->m_nGlowSize)
                .arg(object->m_nGlowSpread)
                .arg(object->m_nGlowRange)
                .arg(object->m_nShadowOffsetX);
        };
        const QString before = state();
        // The angle edit is the fallback for a name that no earlier branch matches, so a row for a
        // new field needs a branch of its own here.
        QWidget* field = edit == "size"           ? static_cast<QWidget*>(m_pBar->GetSizeEdit())
                         : edit == "spread"       ? m_pBar->GetSpreadEdit()
                         : edit == "transparency" ? m_pBar->GetTransparencyEdit()
                         : edit == "distance"     ? m_pBar->GetDistanceEdit()
                                                  : m_pBar->GetAngleEdit();
        TypeInto(field, typed);
        const QString after = state();
        QVERIFY(after != before);
        QCOMPARE(m_pSession->UndoCount(), 1);
        QCOMPARE(m_pSession->UndoText(), "Undo " + action.toStdString());
        TypeInto(field, typed); // the same value again makes no step
        QCOMPARE(m_pSession->UndoCount(), 1);
        // Undo has to bring back all nine values and offer the same action text for redo; redo
        // then has to reach the typed state again.
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(state(), before);
        QCOMPARE(m_pSession->RedoText(), "Redo " + action.toStdString());
        m_pSession->Doc().OnEditRedo();
        QCOMPARE(state(), after);
        QCOMPARE(m_pSession->UndoText(), "Undo " + action.toStdString());
    }

    // While the mouse is down the turn shows in the angle edit but leaves the undo history empty;
    // the release makes the whole drag one step.
    void wheelTurnIsOneStepOnRelease() {
        CDibObject* object = m_pItem->get()->GetObject();
        object->m_nShadowStyle = 1;
        m_pBar->UpdateFromObject(m_pItem->get());
        CQelAngleWnd* wheel = m_pBar->GetAngleWheel();
        const QPoint centre(wheel->width() / 2, wheel->height() / 2);
        QTest::mousePress(wheel, Qt::LeftButton, {}, centre + QPoint(-15, 0));
        // The point lies 15 pixels below the centre, as y grows downward in a widget. Counted
        // anticlockwise from the right, straight down is 270 degrees, the value the edit shows
        // next.
        QTest::mouseMove(wheel, centre + QPoint(0, 15));
        QCOMPARE(m_pBar->GetAngleEdit()->GetPos(), 270);
        QCOMPARE(m_pSession->UndoCount(), 0);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, centre + QPoint(0, 15));
        QCOMPARE(object->m_nAngle, 270);
        QCOMPARE(m_pSession->UndoCount(), 1);
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Shadow Angle"));
    }

    void glowIgnoresAnAngle() {
        CDibObject* object = m_pItem->get()->GetObject();
        object->m_nShadowStyle = 2;
        m_pBar->UpdateFromObject(m_pItem->get());
        // The glow hides the angle edit, so nobody can type there. The message goes to the bar
        // directly to show that the bar itself refuses the value 90.
        SendToWidget(m_pBar.get(), WM_EDIT_VALUE_CHANGED, 1048, 90);
        // No line of this test writes the angle, so 145 is what the new object came with.
        QCOMPARE(object->m_nAngle, 145);
        QCOMPARE(m_pSession->UndoCount(), 0);
    }

    void withoutAnObjectTheDropDefaultsShow() {
        // The background item goes as well, so that a null argument leaves the bar with no object
        // at all to show.
        m_pSession->Doc().SetBackgroundItem(nullptr);
        g_pCurrentObjItem = nullptr;
        m_pBar->UpdateFromObject(nullptr);
        QVERIFY(m_pBar->GetStyleButton(0)->isChecked());
        // The distance edit shows the drop shadow's 5 here, not the glow's 50, though the checked
        // style is none.
        QCOMPARE(m_pBar->GetDistanceEdit()->GetPos(), 5);
        QCOMPARE(m_pBar->GetAngleEdit()->GetPos(), 45);
        QCOMPARE(m_pBar->GetTransparencyEdit()->GetPos(), 64);
        QVERIFY(!m_pBar->GetStyleButton(1)->isEnabled());
    }

private:
    // Members are destroyed in reverse order, so the item and the bar still go before the session
    // if cleanup has not freed them.
    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CObjShadowDlgBarEx> m_pBar;
    std::unique_ptr<CHeld<CObjItem>> m_pItem;
};

VANTORA_QTEST(ShadowBarTest)
#include "ShadowBarTest.moc"
