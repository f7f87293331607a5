// Pictures of the Effects tab for a look by eye: the bar with a few option pages and the
// preview part-way through a transition.
#include "EffectsTabSupport.h"

#include "common/QtTestRegistry.h"
#include "shell/ShellTestSupport.h"
#include "shell/VantoraView.h"

#include <QTabBar>

class EffectsLookTest : public QObject {
    Q_OBJECT
private slots:
    void tabPictures_data() {
        QTest::addColumn<QString>("effect");
        QTest::newRow("move-slider") << "Move Slider";
        QTest::newRow("light") << "Light";
        QTest::newRow("stretch") << "Stretch";
        QTest::newRow("rotate-3d") << "Rotate 3D";
        QTest::newRow("emboss") << "Emboss";
    }
    void tabPictures() {
        QFETCH(QString, effect);
        CEffectsTab tab;
        tab.AddThreeObjects();
        tab.wnd->StartPreview();
        tab.wnd->SelectEffect(effect.toStdString());
        tab.Run(650);
        QVERIFY(tab.Page());
        const QString name = QStringLiteral(VANTORA_BINARY_DIR "/effects-tab-%1.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(tab.main->grab().save(name));
    }

    // The tab in the program's window, on the new banner's empty frame.
    void mainWindowPicture() {
        CTempSettings settings;
        CShellSession session;
        CMessageBoxAnswerer boxes;
        CMainFrame* frame = session.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QTabBar* tabs = frame->GetMainView()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTRY_COMPARE(boxes.m_Texts.size(), 1);
        QCOMPARE(boxes.m_Texts.front(), QString::fromUtf8(kNoObjectInFrameText));
        QVERIFY(frame->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/effects-tab-main.png")));
    }
};

VANTORA_QTEST(EffectsLookTest)
#include "EffectsLookTest.moc"
