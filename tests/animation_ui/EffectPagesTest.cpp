// The option pages of the 33 items with settings, on real clicks and keys: each opens as its item
// stands, writes what the user changes into the item and plays the preview again, and leaves
// both alone when nothing changed.
#include "EffectsTabSupport.h"

#include "common/QtTestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "qel/controls/QelAngleWnd.h"

namespace {

bool IsEdit(const SPageControl& c) {
    return c.kind == EPageControlKind::kSliderEdit || c.kind == EPageControlKind::kDigitalEdit;
}

// The one radio of the page whose text names every word ("Left Top" finds "Rotate from Left
// Top"); null when none or more than one does.
QRadioButton* RadioNaming(const QWidget* page, const QString& words) {
    QRadioButton* found = nullptr;
    for (QRadioButton* radio : page->findChildren<QRadioButton*>()) {
        const QStringList said = radio->text().split(QLatin1Char(' '));
        const QStringList wanted = words.split(QLatin1Char(' '));
        if (!std::all_of(wanted.begin(), wanted.end(),
                         [&said](const QString& w) { return said.contains(w); }))
            continue;
        if (found)
            return nullptr;
        found = radio;
    }
    return found;
}

// Where the widget sits on the page.
QRect PlaceOn(const QWidget* page, const QWidget* widget) {
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

bool LeftOf(const QRect& a, const QRect& b) {
    return a.right() < b.left();
}
bool Above(const QRect& a, const QRect& b) {
    return a.bottom() < b.top();
}
bool OneRow(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}
bool OneColumn(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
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

    // The radios that name corners sit at those corners, and the arrow keys go round them as
    // they look; the page keeps to the height of the bar.
    void cornerRadiosSitAtTheirCorners_data() {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("Expand") << "CExpandEffectOptionsPage";
        QTest::newRow("Rotate") << "CRotateEffectOptionsPage";
    }
    void cornerRadiosSitAtTheirCorners() {
        QFETCH(QString, pageClass);
        const QString names[4] = {"Left Top", "Right Top", "Right Bottom", "Left Bottom"};
        QRect at[4];
        PlaceFourRadios(pageClass, names, at);
        if (QTest::currentTestFailed())
            return;
        const auto& [leftTop, rightTop, rightBottom, leftBottom] = at;
        QVERIFY(LeftOf(leftTop, rightTop) && OneRow(leftTop, rightTop));
        QVERIFY(LeftOf(leftBottom, rightBottom) && OneRow(leftBottom, rightBottom));
        QVERIFY(Above(leftTop, leftBottom) && OneColumn(leftTop, leftBottom));
        QVERIFY(Above(rightTop, rightBottom) && OneColumn(rightTop, rightBottom));
        WalkRound(names[0], {{Qt::Key_Right, names[1]},
                             {Qt::Key_Down, names[2]},
                             {Qt::Key_Left, names[3]},
                             {Qt::Key_Up, names[0]}});
    }

    // The radios that name sides sit round the middle where they point, as on a compass, and
    // the arrow keys go round them likewise.
    void sideRadiosSitWhereTheyPoint_data() {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("Slide Roll") << "CRollEffectOptionsPage";
        QTest::newRow("Gate 3D") << "CGate3DOptionsPage";
        QTest::newRow("Pull") << "CPullEffectOptionsPage";
        QTest::newRow("Stretch Slider") << "CStretchSliderEffectOptionsPage";
        QTest::newRow("Reveal V") << "CRevealVEffectOptionsPage";
        QTest::newRow("Triangles") << "CTrianglesEffectOptionsPage";
    }
    void sideRadiosSitWhereTheyPoint() {
        QFETCH(QString, pageClass);
        const QString names[4] = {"Left", "Top", "Right", "Bottom"};
        QRect at[4];
        PlaceFourRadios(pageClass, names, at);
        if (QTest::currentTestFailed())
            return;
        const auto& [left, top, right, bottom] = at;
        QVERIFY(LeftOf(left, right) && OneRow(left, right));
        for (const QRect& side : {left, right})
            QVERIFY(Above(top, side) && Above(side, bottom));
        for (const QRect& end : {top, bottom})
            QVERIFY(left.center().x() < end.center().x() && end.center().x() < right.center().x());
        WalkRound(names[0], {{Qt::Key_Up, names[1]},
                             {Qt::Key_Right, names[2]},
                             {Qt::Key_Down, names[3]},
                             {Qt::Key_Left, names[0]}});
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
    // The effect's page once it shows; null when it is another page or does not show.
    const QWidget* OpenPage(const char* effect, const QString& pageClass) {
        m_pTab->wnd->SelectEffect(effect);
        CEffectOptionsPage* page = m_pTab->Page();
        if (!page || page->objectName() != pageClass ||
            !QTest::qWaitFor([page] { return page->isVisible(); }))
            return nullptr;
        return page;
    }
    // The page shows its full height in the bar: nothing cut off at the foot of the options box
    // or scrolled out of sight below it.
    bool ShowsFullHeight(const QWidget* page) const {
        auto* host = m_pTab->Bar()->findChild<QScrollArea*>();
        const QRect placed(page->mapTo(host->viewport(), QPoint(0, 0)), page->size());
        const QRect box = page->parentWidget()->rect();
        const QRect shown = host->viewport()->rect();
        return page->geometry().top() >= box.top() && page->geometry().bottom() <= box.bottom() &&
               placed.top() >= shown.top() && placed.bottom() <= shown.bottom();
    }

    // Opens the page of the row's effect in a tab as narrow as a maximised window on a
    // 1280-pixel screen leaves it, checks that it shows whole, and finds where the radios named
    // sit on it.
    void PlaceFourRadios(const QString& pageClass, const QString (&names)[4], QRect (&at)[4]) {
        m_pTab->main->resize(900, 480);
        const QWidget* page = OpenPage(QTest::currentDataTag(), pageClass);
        QVERIFY(page);
        QVERIFY(ShowsFullHeight(page));
        QTRY_VERIFY(ShowsFullWidth(page));
        for (int k = 0; k < 4; ++k) {
            QRadioButton* radio = RadioNaming(page, names[k]);
            QVERIFY2(radio, qPrintable(names[k]));
            at[k] = PlaceOn(page, radio);
        }
    }

    // The page shows its full width in the options box (the bar scrolls when it must).
    bool ShowsFullWidth(const QWidget* page) const {
        const QRect box = page->parentWidget()->contentsRect();
        return page->width() >= page->sizeHint().width() && page->geometry().left() >= box.left() &&
               page->geometry().right() <= box.right();
    }

    // Starting on the radio named first, each arrow key checks the radio named beside it.
    void WalkRound(const QString& first, std::initializer_list<std::pair<Qt::Key, QString>> steps) {
        const QWidget* page = m_pTab->Page();
        QRadioButton* radio = RadioNaming(page, first);
        Click(radio);
        radio->setFocus();
        QTRY_VERIFY(radio->hasFocus());
        for (const auto& [key, name] : steps) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QRadioButton* next = RadioNaming(page, name);
            QVERIFY2(next->isChecked() && next->hasFocus(), qPrintable(name));
        }
    }

    // Lets the preview play on a little; the count of its runs so far.
    uint64_t Advance() {
        m_pTab->Run(250);
        return m_pTab->Runs();
    }

    std::unique_ptr<CEffectsTab> m_pTab;
};

VANTORA_QTEST(EffectPagesTest)
#include "EffectPagesTest.moc"
