// The effects bar on real clicks and keys: the list the frame allows and what it preselects, the
// style controls and settings that start the preview again, a frame without objects, and the
// frames "OK -> Add to Animation" builds into the document.
#include "EffectsTabSupport.h"

#include "common/QtTestRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// Drives the effects bar through a CEffectsTab that each test gets fresh. A typical test puts
// objects, flags or settings in place, calls StartPreview, which reads them to fill the list and
// set the controls, then clicks or types and checks the app's settings, the effect's flags and the
// player's step. Preview time moves only when a test calls Run, because the tab installs its own
// clock and renders inline. StopPreview and StartPreview come in pairs where a test changes the
// frame's selection and wants the bar to notice.
class EffectsBarTest : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before every test function and before every data row, so flags switched on an
    // effect or messages collected in one row can't reach the next.
    void init() { m_pTab = std::make_unique<CEffectsTab>(); }
    // The old tab has to go here, not in the next init. Assigning there would construct the new
    // tab first, and the old one's destructor would then clear the message box hook the new tab
    // had just set.
    void cleanup() { m_pTab.reset(); }

    void controlsOfTheBar() {
        CEffectsOptionsDlgBar* bar = m_pTab->Bar();
        QCOMPARE(bar->objectName(), QStringLiteral("1093"));
        QCOMPARE(m_pTab->wnd->dockWidgetArea(bar), Qt::BottomDockWidgetArea);
        // Radio buttons, the check box and the push button are all read through QAbstractButton,
        // so one table serves the three kinds.
        const std::pair<int, const char*> texts[] = {
            {1065, "Apply Effect to Object"},
            {1064, "Apply Effect to Frame"},
            {1175, "Transition within the current frame"},
            {1176, "Transition between other frames"},
            {1066, "Fade in Fade out"},
            {1072, "Enter Scene"},
            {1073, "Exit Scene"},
            {1067, "OK -> Add to Animation"},
        };
        for (const auto& [id, text] : texts)
            QCOMPARE(m_pTab->BarItem<QAbstractButton>(id)->text(), QString::fromUtf8(text));
        QCOMPARE(m_pTab->BarItem<QGroupBox>(1076)->title(), QStringLiteral("Options"));
        // Each entry is id, minimum, maximum and starting value: 1068 is the number of generated
        // frames, 1070 their delay and 1074 the key frame's delay.
        const std::tuple<int, int, int, int> edits[] = {
            {1068, 1, 300, 10}, {1070, 0, 32767, 20}, {1074, 0, 32767, 50}};
        for (const auto& [id, minimum, maximum, value] : edits) {
            auto* edit = m_pTab->BarItem<CQelDigitalEdit>(id);
            QCOMPARE(edit->GetMinimum(), minimum);
            QCOMPARE(edit->GetMaximum(), maximum);
            QCOMPARE(edit->GetPos(), value);
        }
    }

    // "first" is a control to click beforehand, 0 for none. It brings the bar into a state where
    // the real click matters: "within" clicks 1176 first so that bit 0x8000 is clear before 1175
    // sets it, and "between" clicks 1065 because 1176 is enabled only in object mode.
    void radioClicksSetFlagsAndStartAgain_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("id");
        QTest::addColumn<uint>("bit");
        QTest::addColumn<bool>("set");
        QTest::newRow("object") << 0 << 1065 << 0x10u << true;
        QTest::newRow("frame") << 1065 << 1064 << 0x10u << false;
        QTest::newRow("exit") << 0 << 1073 << 0x40u << false;
        QTest::newRow("enter") << 1073 << 1072 << 0x40u << true;
        QTest::newRow("between") << 1065 << 1176 << 0x8000u << false;
        QTest::newRow("within") << 1176 << 1175 << 0x8000u << true;
        // A click toggles a check box, so this row holds only while Wave starts with fading off.
        QTest::newRow("fade on") << 0 << 1066 << 0x08u << true;
    }
    void radioClicksSetFlagsAndStartAgain() {
        QFETCH(int, first);
        QFETCH(int, id);
        QFETCH(uint, bit);
        QFETCH(bool, set);
        m_pTab->AddThreeObjects();
        m_pTab->app.m_nRenderEffectIndex = 2; // "Wave"
        m_pTab->wnd->StartPreview();
        CTransitionEffect* effect = m_pTab->View()->GetEffect();
        // The view must hold the set's own effect, not a clone, since the flags are read back
        // through this pointer after the click.
        QVERIFY(effect == &m_pTab->Items().m_Wave);
        if (first)
            Click(m_pTab->BarItem<QAbstractButton>(first));
        // 75 ticks of 10 ms take the preview past step 0. Without that, the later check for step 0
        // would pass even if the click restarted nothing.
        m_pTab->Run(750);
        QVERIFY(m_pTab->View()->GetStep() > 0);
        // The generation number tells a new run from the old one. The check asks for greater, not
        // for exactly one more, so a click may start the preview more than once.
        const uint64_t runs = m_pTab->Runs();
        Click(m_pTab->BarItem<QAbstractButton>(id));
        QCOMPARE((effect->m_dwFlags & bit) != 0, set);
        QCOMPARE(m_pTab->View()->GetStep(), 0);
        QVERIFY(m_pTab->Runs() > runs);
    }

    void objectChoiceEnablesTheKindOfTransition() {
        m_pTab->AddThreeObjects();
        m_pTab->wnd->StartPreview();
        auto* within = m_pTab->BarItem<QRadioButton>(1175);
        QVERIFY(within->isEnabled()); // default flags choose the object
        Click(m_pTab->BarItem<QAbstractButton>(1064));
        QVERIFY(!within->isEnabled());
        QVERIFY(!m_pTab->BarItem<QRadioButton>(1176)->isEnabled());
        Click(m_pTab->BarItem<QAbstractButton>(1065));
        QVERIFY(within->isEnabled());
        // Without a selected object only the frame can be chosen, and the object's kinds of
        // transition go with the object.
        m_pTab->wnd->StopPreview();
        // The selection is emptied between stop and start because the choice of object or frame is
        // settled on start; emptying it during a preview leaves object mode on.
        m_pTab->Frame()->m_SelList.ReleaseAll();
        m_pTab->wnd->StartPreview();
        QVERIFY(!m_pTab->BarItem<QRadioButton>(1065)->isEnabled());
        QVERIFY(m_pTab->BarItem<QRadioButton>(1064)->isChecked());
        // The flag in the effect has to follow the radio, as rendering works from the effect and
        // not from the bar.
        QVERIFY(!m_pTab->View()->GetEffect()->HasFlags(EffectFlags::kObjectChosen));
        QVERIFY(!within->isEnabled());
        QVERIFY(!m_pTab->BarItem<QRadioButton>(1176)->isEnabled());
    }

    void settingsAreKeptAndStartAgain() {
        m_pTab->AddThreeObjects();
        m_pTab->wnd->StartPreview();
        m_pTab->Run(450);
        auto* count = m_pTab->BarItem<CQelDigitalEdit>(1068);
        // TypeValue selects the old text before typing and ends with Enter, so 10 becomes 25 and
        // not 1025.
        TypeValue(count, QStringLiteral("25"));
        QCOMPARE(m_pTab->app.m_nGeneratedFramesCount, 25);
        QCOMPARE(m_pTab->View()->GetStep(), 0);
        // Outside the range, or letters: the edit keeps to its range.
        TypeValue(count, QStringLiteral("999"));
        // 999 is above the maximum and is pulled down to 300, and the setting receives the
        // corrected value.
        QCOMPARE(m_pTab->app.m_nGeneratedFramesCount, 300);
        TypeValue(count, QStringLiteral("abc"));
        QCOMPARE(count->GetPos(), 300);
        TypeValue(m_pTab->BarItem<CQelDigitalEdit>(1070), QStringLiteral("-5"));
        // The lower bound works the same way: -5 ends as 0, not as 5 with its sign dropped.
        QCOMPARE(m_pTab->app.m_nGeneratedFramesDelay, 0);
        TypeValue(m_pTab->BarItem<CQelDigitalEdit>(1074), QStringLiteral("77"));
        QCOMPARE(m_pTab->app.m_nGeneratedKeyFrameDelay, 77);
    }

    void theListFollowsTheFrameAndTheSelection() {
        // Added without selecting it, so the frame has an object but no object can be the effect's
        // target yet.
        CObjItem* picture = m_pTab->AddObject(10, 10, 50, 30);
        CEffectItemSet& items = m_pTab->Items();
        items.m_Gray.m_dwFlags |= EffectFlags::kTextOnly;
        items.m_Noise.m_dwFlags &= ~EffectFlags::kFrameAllowed; // object only
        m_pTab->wnd->StartPreview();
        QStringList names = m_pTab->ListedNames();
        // Gray is out because it wants text, Noise because it needs a selected object. The number
        // depends on the whole effect set and changes when an effect is added or removed.
        QCOMPARE(names.size(), 38);
        QVERIFY(!names.contains("Gray"));
        QVERIFY(!names.contains("Noise"));
        m_pTab->wnd->StopPreview();
        m_pTab->Frame()->m_SelList.AddTail(picture);
        m_pTab->wnd->StartPreview();
        names = m_pTab->ListedNames();
        QVERIFY(names.contains("Noise"));
        QVERIFY(!names.contains("Gray")); // a picture is no text
        QCOMPARE(names.front(), QStringLiteral("Static"));
        QCOMPARE(names.back(), QStringLiteral("Noise"));
    }

    void preselectsTheStoredEffect_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("kept");
        // The stored number is a position in the full effect set, not a row of the list: 36 still
        // means Gray when Gray isn't listed.
        QTest::newRow("Rotate, not Rotate 3D") << 9 << "Rotate"
                                               << "CRotateEffectOptionsPage" << 9;
        QTest::newRow("without a page") << 25 << "Dissolve"
                                        << "" << 25;
        // Not listed: the first entry, which becomes the stored one.
        QTest::newRow("unlisted") << 36 << "Static"
                                  << "" << 0;
    }
    void preselectsTheStoredEffect() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, page);
        QFETCH(int, kept);
        m_pTab->AddThreeObjects();
        // Set for every row, but it matters only to the one storing 36: the selected object is a
        // picture, so Gray drops out of the list.
        m_pTab->Items().m_Gray.m_dwFlags |= EffectFlags::kTextOnly;
        m_pTab->app.m_nRenderEffectIndex = stored;
        m_pTab->wnd->StartPreview();
        QCOMPARE(m_pTab->BarItem<QListWidget>(1063)->currentItem()->text(), shown);
        QCOMPARE(QString::fromStdString(m_pTab->View()->GetEffect()->GetName()), shown);
        QCOMPARE(m_pTab->Page() ? m_pTab->Page()->objectName() : QString(), page);
        QCOMPARE(m_pTab->app.m_nRenderEffectIndex, kept);
        QVERIFY(m_pTab->View()->IsTimerRunning());
        // Leaving the tab ends the page, the preview and the snapshot.
        m_pTab->wnd->StopPreview();
        QVERIFY(!m_pTab->Page());
        QVERIFY(!m_pTab->View()->IsTimerRunning());
        QVERIFY(!m_pTab->View()->GetEffect());
        // The snapshot is taken for one stay in the tab; keeping it would let a later build work
        // from an outdated frame.
        QVERIFY(!m_pTab->Bar()->GetBuilder().GetSnapshot());
    }

    void clickingAnEntryShowsItsPageAndPlaysIt() {
        m_pTab->AddThreeObjects();
        m_pTab->wnd->StartPreview();
        auto* list = m_pTab->BarItem<QListWidget>(1063);
        const int row = m_pTab->ListedNames().indexOf("Blinds");
        // visualItemRect gives viewport coordinates, so the row must be scrolled into view or the
        // click would land outside the visible area.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QCOMPARE(m_pTab->View()->GetEffect(), &m_pTab->Items().m_Blinds);
        QCOMPARE(m_pTab->Page()->objectName(), QStringLiteral("CBlindsEffectOptionPage"));
        // The previous page must be gone at once. Page() returns the first child page it finds, so
        // a leftover one could be taken for the current page.
        QCOMPARE(m_pTab->Bar()->findChildren<CEffectOptionsPage*>().size(), 1);
        // The Effect menu's way: by name; an unknown name changes nothing.
        m_pTab->wnd->SelectEffect("Zoom");
        QCOMPARE(m_pTab->View()->GetEffect(), &m_pTab->Items().m_Zoom);
        QCOMPARE(m_pTab->Page()->objectName(), QStringLiteral("CZoomEffectOptionsPage"));
        m_pTab->wnd->SelectEffect("No Such Effect");
        QCOMPARE(m_pTab->View()->GetEffect(), &m_pTab->Items().m_Zoom);
        // "Static" keeps fading on: its fade check is off limits while it is chosen.
        m_pTab->wnd->SelectEffect("Static");
        QVERIFY(!m_pTab->Page());
        QVERIFY(!m_pTab->BarItem<QCheckBox>(1066)->isEnabled());
        m_pTab->wnd->SelectEffect("Crush");
        QVERIFY(m_pTab->BarItem<QCheckBox>(1066)->isEnabled());
    }

    void aFrameWithoutObjectsIsReportedAndLeavesTheBarOff() {
        // The second round shows that entering again reports again, and that the first visit left
        // nothing behind to change the outcome.
        for (int round = 0; round < 2; ++round) {
            m_pTab->wnd->StartPreview();
            QCOMPARE(m_pTab->messages.size(), size_t(round + 1));
            QCOMPARE(m_pTab->messages.back(), std::string(kNoObjectInFrameText));
            QVERIFY(m_pTab->ListedNames().isEmpty());
            for (int id : {1063, 1064, 1065, 1066, 1067, 1068, 1072})
                QVERIFY2(!m_pTab->BarItem(id)->isEnabled(), qPrintable(QString::number(id)));
            QVERIFY(m_pTab->BarItem<QRadioButton>(1064)->isChecked());
            QVERIFY(m_pTab->BarItem<QRadioButton>(1072)->isChecked());
            QVERIFY(!m_pTab->View()->IsTimerRunning());
            QVERIFY(!m_pTab->View()->GetEffect());
            m_pTab->wnd->StopPreview();
            // Stopping switches the list back on even though no preview ever ran.
            QVERIFY(m_pTab->BarItem(1063)->isEnabled());
        }
    }

    void addToAnimationBuildsOneUndoableChangeAndShowsCompose() {
        m_pTab->AddThreeObjects();
        m_pTab->app.m_nRenderEffectIndex = 25; // "Dissolve"
        m_pTab->app.m_nGeneratedFramesCount = 4;
        m_pTab->wnd->StartPreview();
        // Leaving the frame, as a whole.
        Click(m_pTab->BarItem<QAbstractButton>(1064));
        Click(m_pTab->BarItem<QAbstractButton>(1073));
        CAnimFrame* current = m_pTab->Frame();
        Click(m_pTab->BarItem<QAbstractButton>(1067));
        CVantoraDoc& doc = m_pTab->doc;
        QCOMPARE(doc.GetFrameCount(), 5);
        QCOMPARE(doc.GetFrame(0), current);
        // The existing frame becomes the key frame and takes the key frame delay of 50 in place of
        // its own 20.
        QCOMPARE(current->m_wDelay, WORD(50));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(doc.GetFrame(i)->m_ObjList.GetCount(), i < 4 ? 1 : 0);
        // The four new frames are left selected, without the original one.
        QCOMPARE(m_pTab->list.selection.GetCount(), 4);
        // Four insertions and the delay change count as one undo step, which is why a single undo
        // below brings back both one frame and the delay of 20.
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 1);
        QVERIFY(doc.IsModified());
        QVERIFY(!m_pTab->View()->GetEffect());
        QCOMPARE(m_pTab->main->currentIndex(), 0);
        doc.OnEditUndo();
        QCOMPARE(doc.GetFrameCount(), 1);
        QCOMPARE(current->m_wDelay, WORD(20));
    }

    void addToAnimationWithoutASourceChangesNothing() {
        m_pTab->AddThreeObjects();
        m_pTab->app.m_nRenderEffectIndex = 25;
        m_pTab->wnd->StartPreview();
        // Object mode, and the object is no longer selected.
        m_pTab->Frame()->m_SelList.ReleaseAll();
        Click(m_pTab->BarItem<QAbstractButton>(1067));
        QCOMPARE(m_pTab->messages, std::vector<std::string>{kBuildFramesFailedText});
        QCOMPARE(m_pTab->doc.GetFrameCount(), 1);
        QCOMPARE(m_pTab->doc.m_UndoManager.GetUndoCount(), 0);
        // On failure the user stays on the Effects tab with the preview's effect still set,
        // whereas success moves to Compose and ends the preview.
        QCOMPARE(m_pTab->main->currentIndex(), 1);
        QVERIFY(m_pTab->View()->GetEffect());
    }

private:
    std::unique_ptr<CEffectsTab> m_pTab;
};

VANTORA_QTEST(EffectsBarTest)
#include "EffectsBarTest.moc"
