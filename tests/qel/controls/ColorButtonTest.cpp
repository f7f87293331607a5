/*
 * Exercises a colour button, the palette it pops up and the chooser behind the palette's optional
 * extra entry. Events go to the button and then to the popup it opened, while a signal spy on the
 * button collects the picks, so the signal and the stored colour can be checked against each
 * other. The chooser hook is set through a free function, not on a button, so it outlasts a single
 * test unless it is reset.
 */
#include "common/QtTestRegistry.h"

#include "qel/controls/ColorChooser.h"
#include "qel/controls/ColorPopup.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/XColorButton.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Keeps the order and number of the signals, so one comparison also catches a missing or doubled
// pick.
QList<COLORREF> Picks(const QSignalSpy& spy) {
    QList<COLORREF> picks;
    for (const auto& args : spy)
        picks.append(args.at(0).value<COLORREF>());
    return picks;
}

// The click goes to the middle of the button, so size the button first. The result is null if no
// palette opened; callers check it before use.
CColorPopup* OpenPalette(CXColorButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return qobject_cast<CColorPopup*>(button->PalettePopup());
}

} // namespace

class ColorButtonTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, failed ones too. The hook set
    // below captures locals by reference, so it must be gone before the next test; the dialog test
    // also needs it empty.
    void cleanup() { SetColorChooserHook({}); }

    void colorRoundTripsAsColorref_data() {
        QTest::addColumn<uint>("set");
        QTest::addColumn<uint>("got");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("red") << 0x000000FFu << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("green") << 0x0000FF00u << 0x0000FF00u << QColor(0, 255, 0);
        QTest::newRow("blue") << 0x00FF0000u << 0x00FF0000u << QColor(0, 0, 255);
        // A COLORREF holds red in its lowest byte, then green, then blue: 0x123456 is red 0x56,
        // green 0x34, blue 0x12.
        QTest::newRow("mixed") << 0x00123456u << 0x00123456u << QColor(0x56, 0x34, 0x12);
        QTest::newRow("top byte dropped") << 0xFF123456u << 0x00123456u << QColor(0x56, 0x34, 0x12);
    }
    void colorRoundTripsAsColorref() {
        QFETCH(uint, set);
        QFETCH(uint, got);
        QFETCH(QColor, shown);
        CXColorButton button(nullptr, 1055);
        QSignalSpy spy(&button, &CXColorButton::colorPicked);
        button.SetColor(set);
        QCOMPARE(button.GetColor(), COLORREF(got));
        QCOMPARE(ColorFromRef(button.GetColor()), shown);
        QCOMPARE(RefFromColor(shown), COLORREF(got));
        QVERIFY(spy.isEmpty()); // not a user's pick
    }

    void clickingACellPicksItsColor() {
        CXColorButton button;
        button.resize(button.sizeHint());
        QSignalSpy spy(&button, &CXColorButton::colorPicked);
        // The popup is destroyed after a pick, so a QPointer is used: it turns null at that
        // moment, which the last check waits for.
        QPointer<CColorPopup> popup = OpenPalette(&button);
        QVERIFY(popup);
        QVERIFY(popup->OtherRect().isEmpty()); // no "other" entry unless enabled
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(9).center());
        QCOMPARE(Picks(spy), QList<COLORREF>{CColorPopup::CellColor(9)});
        QCOMPARE(button.GetColor(), CColorPopup::CellColor(9));
        QTRY_VERIFY(!popup);
    }

    void keyboardWalksThePalette() {
        CXColorButton button;
        button.resize(button.sizeHint());
        // The keyboard starts from the cell of the current colour. From cell 0, Right leads to 1
        // and Down adds one row of kColumns cells, giving kColumns + 1.
        button.SetColor(CColorPopup::CellColor(0));
        QSignalSpy spy(&button, &CXColorButton::colorPicked);
        QTest::keyClick(&button, Qt::Key_F4);
        QWidget* popup = button.PalettePopup();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(Picks(spy), QList<COLORREF>{CColorPopup::CellColor(CColorPopup::kColumns + 1)});
    }

    void otherEntryAsksTheChooser_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("colour chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void otherEntryAsksTheChooser() {
        QFETCH(bool, chosen);
        CXColorButton button;
        button.resize(button.sizeHint());
        button.SetColor(RGB(200, 100, 50));
        button.EnableOtherButton("More...");
        COLORREF offered = 0;
        // The hook changes the colour even when it returns false, which proves that the button
        // ignores the colour of a cancelled choice.
        SetColorChooserHook([&](QWidget*, COLORREF& color) {
            offered = color;
            color = RGB(1, 2, 3);
            return chosen;
        });
        QSignalSpy spy(&button, &CXColorButton::colorPicked);
        CColorPopup* popup = OpenPalette(&button);
        QVERIFY(popup);
        QVERIFY(!popup->OtherRect().isEmpty());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->OtherRect().center());
        // The chooser need not have run when the click returns, so this waits. The start value 0
        // differs from the button's colour, so a match means the hook was called with it.
        QTRY_COMPARE(offered, RGB(200, 100, 50));
        QCOMPARE(Picks(spy), chosen ? QList<COLORREF>{RGB(1, 2, 3)} : QList<COLORREF>{});
        QCOMPARE(button.GetColor(), chosen ? RGB(1, 2, 3) : RGB(200, 100, 50));
    }

    void otherEntryCanBeRemoved() {
        CXColorButton button;
        button.resize(button.sizeHint());
        button.EnableOtherButton("More...");
        button.EnableOtherButton("More...", false);
        CColorPopup* popup = OpenPalette(&button);
        QVERIFY(popup);
        QVERIFY(popup->OtherRect().isEmpty());
        popup->close();
    }

    void colorDialogAnswersThroughTheDefaultChooser() {
        // ChooseColor blocks in the dialog's own event loop, so the answer has to be queued
        // beforehand; the timer fires inside that loop, when the dialog is the active modal
        // widget.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog->accept();
        });
        // White differs from the colour the dialog is given, so an untouched argument would fail
        // the comparison.
        COLORREF color = RGB(255, 255, 255);
        QVERIFY(ChooseColor(nullptr, color));
        QCOMPARE(color, RGB(0x10, 0x20, 0x30));
    }
};

VANTORA_QTEST(ColorButtonTest)
#include "ColorButtonTest.moc"
