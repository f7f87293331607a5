// Pictures of the Effects tab for a look by eye: the bar with a few option pages and the
// preview part-way through a transition.
#include "EffectsTabSupport.h"

#include "common/QtTestRegistry.h"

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
};

VANTORA_QTEST(EffectsLookTest)
#include "EffectsLookTest.moc"
