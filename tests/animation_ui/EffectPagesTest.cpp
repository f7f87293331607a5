// The option pages of the 33 items with settings, on real clicks and keys: each opens as its item
// stands, writes what the user changes into the item and plays the preview again, and leaves
// both alone when nothing changed.
#include "EffectsTabSupport.h"

#include "common/QtTestRegistry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "qel/controls/QelAngleWnd.h"

namespace {

bool IsEdit(const SPageControl& c) {
    return c.kind == EPageControlKind::kSliderEdit || c.kind == EPageControlKind::kDigitalEdit;
}

} // namespace

class EffectPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pTab = std::make_unique<CEffectsTab>();
        m_pTab->AddThreeObjects();
        m_pTab->wnd->StartPreview();
    }
    void cleanup() { m_pTab.reset(); }

    void everyPage_data() {
        QTest::addColumn<QString>("pageClass");
        const std::pair<const char*, const char*> pages[] = {
            {"Wave", "CWaveOptionsPage"},
            {"Slide Roll", "CRollEffectOptionsPage"},
            {"Gate 3D", "CGate3DOptionsPage"},
            {"Flip 3D", "CFlipEffectOptionsPage"},
            {"Rotate 3D", "CRotate3DOptionsPage"},
            {"Move Slider", "CMoveSliderOptionsPage"},
            {"Expand", "CExpandEffectOptionsPage"},
            {"Rotate", "CRotateEffectOptionsPage"},
            {"Rotate Rectangle", "CRotateEffectOptions2Page"},
            {"Zoom", "CZoomEffectOptionsPage"},
            {"Pull", "CPullEffectOptionsPage"},
            {"Stretch Slider", "CStretchSliderEffectOptionsPage"},
            {"Stretch", "CStretchEffectOptionsPage"},
            {"Light", "CLightOptionsPage"},
            {"Blinds", "CBlindsEffectOptionPage"},
            {"Ellipse", "CEllipseEffectOptionsPage"},
            {"Diamond", "CDiamondEffectOptoionsPage"},
            {"Squares", "CSquaresEffectOptionsPage"},
            {"Circles", "CSquaresEffectOptionsPage"},
            {"Diamonds", "CSquaresEffectOptionsPage"},
            {"Mosaic", "CMosaicEffectOptionsPage"},
            {"Clocks", "CClockWipeOptionsPage"},
            {"Sweep", "CSweepWipeOptionsPage"},
            {"Random Squares", "CRandomSquaresEffectOptionsPage"},
            {"Random Bars", "CRandomBarsEffectOptionsPage"},
            {"Reveal V", "CRevealVEffectOptionsPage"},
            {"Triangles", "CTrianglesEffectOptionsPage"},
            {"Stripe", "CStripeEffectOptionsPage"},
            {"Tie", "CRandomBarsEffectOptionsPage"},
            {"Gray", "CGrayOptionsPage"},
            {"Emboss", "CEmbossOptionsPage"},
            {"Brightness & Contrast", "CAdjustBCOptionsPage"},
            {"Noise", "CNoiseOptionsPage"},
        };
        for (const auto& [item, page] : pages)
            QTest::newRow(item) << QString::fromUtf8(page);
    }
    void everyPage() {
        QFETCH(QString, pageClass);
        const std::string name = QTest::currentDataTag();
        m_pTab->wnd->SelectEffect(name);
        CTransitionEffect* item = m_pTab->View()->GetEffect();
        QCOMPARE(item->GetName(), name);
        CEffectOptionsPage* page = m_pTab->Page();
        QVERIFY(page);
        QCOMPARE(page->objectName(), pageClass);
        QCOMPARE(page->GetOwner(), item);
        QVERIFY(page->isVisible());
        const SPageRow& row = page->GetRow();

        // Opening: every control shows the item's value; the edits run over their range.
        for (const SPageControl& c : row.controls) {
            const int value = ReadPageControl(c, *item);
            QWidget* widget = page->GetDlgItem(c.id);
            QVERIFY(widget && widget->isVisible());
            if (IsEdit(c)) {
                auto* edit = qobject_cast<CQelDigitalEdit*>(widget);
                QCOMPARE(edit->GetPos(), value);
                QCOMPARE(edit->GetMinimum(), c.minimum);
                QCOMPARE(edit->GetMaximum(), c.maximum);
                QCOMPARE(edit->property("spinId").toInt(), c.spinId);
            } else if (c.kind == EPageControlKind::kRadio) {
                QCOMPARE(qobject_cast<QRadioButton*>(widget)->isChecked(), value == c.value);
            } else if (c.kind == EPageControlKind::kCheck) {
                QCOMPARE(qobject_cast<QCheckBox*>(widget)->isChecked(), value != 0);
            } else if (c.kind == EPageControlKind::kAngleWheel) {
                QCOMPARE(qobject_cast<CQelAngleWnd*>(widget)->GetAngle(), double(value));
            }
        }

        // Changes: an equal value leaves the preview alone (the wave height excepted), another
        // one is written and plays the preview from step 0.
        for (const SPageControl& c : row.controls) {
            QWidget* widget = page->GetDlgItem(c.id);
            const QByteArray where = QByteArray::number(c.id);
            if (IsEdit(c)) {
                auto* edit = qobject_cast<CQelDigitalEdit*>(widget);
                const int held = ReadPageControl(c, *item);
                uint64_t runs = Advance();
                TypeValue(edit, QString::number(held));
                QVERIFY2(m_pTab->Runs() == runs, where);
                // Told the same value, only the wave height stores it and starts again.
                page->deliver(WM_EDIT_VALUE_CHANGED, WPARAM(c.id), held);
                QVERIFY2((m_pTab->Runs() > runs) == (name == "Wave"), where);
                QVERIFY2(ReadPageControl(c, *item) == held, where);
                const int other = held == c.maximum ? c.minimum : c.maximum;
                runs = Advance();
                TypeValue(edit, QString::number(other));
                QVERIFY2(ReadPageControl(c, *item) == other, where);
                QVERIFY2(m_pTab->Runs() > runs && m_pTab->View()->GetStep() == 0, where);
                // The arrows reach the ends of the same range.
                for (int k = 0; k < 40; ++k)
                    QTest::keyClick(edit, Qt::Key_PageDown);
                QVERIFY2(ReadPageControl(c, *item) == c.minimum, where);
            } else if (c.kind == EPageControlKind::kRadio) {
                auto* radio = qobject_cast<QRadioButton*>(widget);
                const bool wasChecked = radio->isChecked();
                const uint64_t runs = Advance();
                Click(radio);
                QVERIFY2(radio->isChecked(), where);
                QVERIFY2(ReadPageControl(c, *item) == c.value, where);
                QVERIFY2((m_pTab->Runs() > runs) == !wasChecked, where);
            } else if (c.kind == EPageControlKind::kCheck) {
                auto* check = qobject_cast<QCheckBox*>(widget);
                const uint64_t runs = Advance();
                Click(check);
                QVERIFY2(ReadPageControl(c, *item) == (check->isChecked() ? 1 : 0), where);
                QVERIFY2(m_pTab->Runs() > runs, where);
            }
        }
    }

    void pagesOpenAsTheirItemsStand() {
        CEffectItemSet& items = m_pTab->Items();
        items.m_Clocks.m_nColumns = 3;
        items.m_Clocks.m_nRows = 5;
        m_pTab->wnd->SelectEffect("Clocks");
        QCOMPARE(m_pTab->PageItem<CQelDigitalEdit>(1562)->GetPos(), 3);
        QCOMPARE(m_pTab->PageItem<CQelDigitalEdit>(1564)->GetPos(), 5);
        items.m_Rotate3D.m_nType = 7;
        m_pTab->wnd->SelectEffect("Rotate 3D");
        QVERIFY(m_pTab->PageItem<QRadioButton>(1557)->isChecked());
        QCOMPARE(m_pTab->PageItem<QRadioButton>(1557)->text(), QStringLiteral("Style8"));
        // 0.29 is held as 0.2899...: it opens as 29, which is no change.
        items.m_SlideRoll.m_dSize = 0.29;
        m_pTab->wnd->SelectEffect("Slide Roll");
        auto* radius = m_pTab->PageItem<CQelDigitalEdit>(1097);
        QCOMPARE(radius->GetPos(), 29);
        const uint64_t runs = m_pTab->Runs();
        TypeValue(radius, QStringLiteral("29"));
        QCOMPARE(m_pTab->Runs(), runs);
        QCOMPARE(items.m_SlideRoll.m_dSize, 0.29);
        // The default options of the two-way pages.
        for (const auto& [effect, id] : {std::pair{"Random Bars", 1081}, std::pair{"Tie", 1081},
                                         std::pair{"Blinds", 1081}, std::pair{"Stripe", 1111}}) {
            m_pTab->wnd->SelectEffect(effect);
            QVERIFY2(m_pTab->PageItem<QRadioButton>(id)->isChecked(), effect);
        }
    }

    void blindsShowsTheSlatSizeOfItsDirection() {
        CBlindsTransition& blinds = m_pTab->Items().m_Blinds;
        blinds.m_dwFlags |= EffectFlags::kOption1;
        blinds.m_nColumnSlatPercent = 20;
        blinds.m_nRowSlatPercent = 10;
        m_pTab->wnd->SelectEffect("Blinds");
        auto* size = m_pTab->PageItem<CQelDigitalEdit>(1082);
        QVERIFY(m_pTab->PageItem<QRadioButton>(1080)->isChecked());
        QCOMPARE(size->GetPos(), 20);
        Click(m_pTab->PageItem<QRadioButton>(1081));
        QCOMPARE(size->GetPos(), 10);
        QVERIFY(!blinds.HasFlags(EffectFlags::kOption1));
        TypeValue(size, QStringLiteral("30"));
        QCOMPARE(blinds.m_nRowSlatPercent, 30);
        QCOMPARE(blinds.m_nColumnSlatPercent, 20);
        Click(m_pTab->PageItem<QRadioButton>(1080));
        QCOMPARE(size->GetPos(), 20);
    }

    void angleWheelsAndPresets() {
        CLightTransition& light = m_pTab->Items().m_Light;
        m_pTab->wnd->SelectEffect("Light");
        auto* wheel = m_pTab->PageItem<CQelAngleWnd>(1054);
        auto* angle = m_pTab->PageItem<CQelDigitalEdit>(1048);
        QCOMPARE(wheel->GetAngle(), 135.0);
        // A drag shows its angle in the edit and is kept when the button goes up.
        const QPoint centre(wheel->width() / 2, wheel->height() / 2);
        QTest::mousePress(wheel, Qt::LeftButton, {}, centre + QPoint(0, -20));
        QTest::mouseMove(wheel, centre + QPoint(20, 0));
        QCOMPARE(angle->GetPos(), 0);
        QCOMPARE(light.m_nAngle, 135);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, centre + QPoint(20, 0));
        QCOMPARE(light.m_nAngle, 0);
        // A key turn is kept at once; a typed angle turns the wheel.
        QTest::keyClick(wheel, Qt::Key_Down);
        QCOMPARE(light.m_nAngle, 359);
        QCOMPARE(angle->GetPos(), 359);
        TypeValue(angle, QStringLiteral("200"));
        QCOMPARE(light.m_nAngle, 200);
        QCOMPARE(wheel->GetAngle(), 200.0);

        CMoveSliderTransition& slider = m_pTab->Items().m_MoveSlider;
        slider.m_nAngle = 45;
        m_pTab->wnd->SelectEffect("Move Slider");
        QCOMPARE(m_pTab->PageItem<CQelAngleWnd>(1054)->GetAngle(), 45.0);
        const std::pair<int, int> presets[] = {{1068, 90}, {1070, 180}, {1069, 270}, {1077, 0}};
        for (const auto& [id, degrees] : presets) {
            const uint64_t runs = Advance();
            Click(m_pTab->PageItem<QPushButton>(id));
            QCOMPARE(slider.m_nAngle, degrees);
            QCOMPARE(m_pTab->PageItem<CQelDigitalEdit>(1048)->GetPos(), degrees);
            QCOMPARE(m_pTab->PageItem<CQelAngleWnd>(1054)->GetAngle(), double(degrees));
            QVERIFY(m_pTab->Runs() > runs);
        }
        const uint64_t runs = Advance();
        Click(m_pTab->PageItem<QPushButton>(1077));
        QCOMPARE(m_pTab->Runs(), runs);
    }

    // The page shows through the wheel's corners: a page painted in another colour after it
    // showed (another theme) is what the corners show, with no colour of their own.
    void theWheelsCornersShowThePage() {
        m_pTab->wnd->SelectEffect("Light");
        auto* wheel = m_pTab->PageItem<CQelAngleWnd>(1054);
        QWidget* page = wheel->parentWidget();
        QTRY_VERIFY(wheel->isVisible());
        QPalette odd = page->palette();
        odd.setColor(QPalette::Window, QColor(201, 13, 155));
        page->setPalette(odd);
        page->setAutoFillBackground(true);
        const QImage shot = wheel->window()->grab().toImage();
        const QPoint corner = wheel->mapTo(wheel->window(), QPoint(1, 1));
        const QPoint opposite =
            wheel->mapTo(wheel->window(), QPoint(wheel->width() - 2, wheel->height() - 2));
        QCOMPARE(shot.pixelColor(corner), QColor(201, 13, 155));
        QCOMPARE(shot.pixelColor(opposite), QColor(201, 13, 155));
    }

private:
    // Lets the preview play on a little; the count of its runs so far.
    uint64_t Advance() {
        m_pTab->Run(250);
        return m_pTab->Runs();
    }

    std::unique_ptr<CEffectsTab> m_pTab;
};

VANTORA_QTEST(EffectPagesTest)
#include "EffectPagesTest.moc"
