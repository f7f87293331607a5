// The gradient page: what its preset grid, type, angle wheel and edit, Reverse and the editor
// report to the bar, and what it shows after a load or a reset; its kept preview.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/paint/RenderPaint.h"
#include "properties/GradientEditorDlg.h"
#include "properties/GradientEditorWnd.h"
#include "properties/GradientFillWnd.h"
#include "properties/GradientPresetWnd.h"
#include "properties/GradientPreview.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the gradient editor once Edit... has opened it.
void OnEditorOpen(std::function<void(CGradientEditorDlg&)> act) {
    // The zero timer fires from the dialog's own event loop, so this has to be called before the
    // click on Edit...: that click does not return until the dialog is closed. For the same reason
    // `act` must end by closing the dialog. It is captured by value because this function has
    // returned by the time the timer runs.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<CGradientEditorDlg*>(QApplication::activeModalWidget());
        // A failed check leaves just this lambda, with the failure recorded; `act` is then
        // skipped.
        QVERIFY(dialog);
        act(*dialog);
    });
}

// Finds the button by its standard role, so that the tests depend neither on its caption nor on
// its place in the dialog.
QPushButton* DialogButton(CGradientEditorDlg& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

} // namespace

// init() gives each test, and each row of a data-driven test, a new session, bar and page. The
// indexes into m_Messages therefore count from the first report of that test or row.
class GradientPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The session comes first and goes last: the page reads its presets from the application
        // object as soon as it is made, and cleanup() takes the bar down while the session still
        // stands.
        m_pSession = std::make_unique<CPaintSession>();
        m_pBar = std::make_unique<CRecordingBar>();
        // Nothing here deletes the page. Its lifetime is left to the bar it is given to, so
        // m_pPage must not be used after cleanup() has reset the bar.
        m_pPage = new CGradientFillWnd(m_pBar.get(), 1077);
        m_pPage->resize(640, 140);
        m_pBar->resize(640, 140);
        m_pBar->show();
        // The tests send real mouse and key events and grab pixels, which need a window that is
        // already on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
    }
    void cleanup() {
        m_pBar.reset();
        m_pSession.reset();
    }

    void startsOnTheLastPresetAndResetsToTheFirst() {
        const CVantoraApp& app = *AfxGetApp();
        QVERIFY(m_pPage->GetDefinition() == app.m_GradientPresets[47]);
        // Moves the gradient and the settings away from their reset values, so that the checks
        // below would notice one that ResetGradient() left alone.
        m_pPage->SetGradient(app.m_GradientPresets[5], 1, 200, 3);
        m_pPage->ResetGradient();
        RenderPaint paint;
        // The wrong kind and the angle 77 are there to be overwritten: if GetGradient() did not
        // write both fields, the checks for kGradient and 0 would fail.
        paint.m_nKind = RenderPaint::kSolid;
        paint.m_nAngle = 77;
        QVERIFY(m_pPage->GetGradient(paint));
        QVERIFY(paint.m_Gradient == app.m_GradientPresets[0]);
        QCOMPARE(paint.m_nReverse, 0);
        QCOMPARE(paint.m_nAngle, 0);
        QCOMPARE(paint.m_nGradientMode, 0);
        QCOMPARE(paint.m_nKind, int32_t(RenderPaint::kGradient));
        QCOMPARE(m_pPage->GetTypeCombo()->currentText(), QStringLiteral("Linear"));
        QVERIFY(m_pBar->m_Messages.empty()); // loading and resetting report nothing
    }

    // The preview keeps its picture over repaints and shows a new one for a new gradient.
    void previewIsMadeOncePerGradient() {
        // A QImage's cache key changes when its pixels are replaced or altered, so an equal key
        // after two repaints shows that the picture was not made again.
        const qint64 kept = m_pPage->GetPreviewImage().cacheKey();
        m_pPage->repaint();
        m_pPage->repaint();
        QCOMPARE(m_pPage->GetPreviewImage().cacheKey(), kept);
        const CQelGradientColorsDefine& preset = AfxGetApp()->m_GradientPresets[3];
        m_pPage->SetGradient(preset, 0, 0, 0);
        QVERIFY(m_pPage->GetPreviewImage().cacheKey() != kept);
        const QRect box = CGradientFillWnd::kPreviewRect;
        // Both sides are brought to RGB32, so that the comparison is about size and colours and
        // not about the format each image happens to be kept in.
        QCOMPARE(m_pPage->grab(box).toImage().convertToFormat(QImage::Format_RGB32),
                 GradientSwatch(preset, box.size()).convertToFormat(QImage::Format_RGB32));
    }

    void presetClicks_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("preset");
        // Cells are 45 pixels a side in four columns. The point (65, 110) is in column 65 / 45 = 1
        // and row 110 / 45 = 2, which makes preset 2 * 4 + 1 = 9. Scrolled by 45, the same point
        // is at height 155 in the content, so row 3 and preset 3 * 4 + 1 = 13.
        QTest::newRow("third row, second column") << QPoint(45 + 20, 90 + 20) << 0 << 9;
        QTest::newRow("first cell") << QPoint(2, 2) << 0 << 0;
        QTest::newRow("scrolled by a row") << QPoint(45 + 20, 90 + 20) << 45 << 13;
        // The columns end at 4 * 45 = 180, so x = 183 is beside them; -1 stands for a click that
        // must report nothing, not for a preset.
        QTest::newRow("right of the fourth column") << QPoint(4 * 45 + 3, 20) << 0 << -1;
    }
    void presetClicks() {
        QFETCH(QPoint, point);
        QFETCH(int, scroll);
        QFETCH(int, preset);
        CGradientPresetWnd* grid = m_pPage->GetPresetGrid();
        // The small height matters too: the twelve rows do not fit in it, so the scroll value of
        // 45 is within the bar's range and is not cut back to 0.
        grid->resize(260, 110); // wider than the four columns
        grid->verticalScrollBar()->setValue(scroll);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
        if (preset < 0) {
            QVERIFY(m_pBar->m_Messages.empty());
            return;
        }
        // One click makes one report, with the changed property in wParam and its new value, here
        // the preset's index, in lParam.
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].msg, WM_GRADIENT_CHANGED);
        QCOMPARE(m_pBar->m_Messages[0].wParam, WPARAM(CGradientFillWnd::kPreset));
        QCOMPARE(m_pBar->m_Messages[0].lParam, LPARAM(preset));
        QVERIFY(m_pPage->GetDefinition() == AfxGetApp()->m_GradientPresets[preset]);
    }

    void presetGridScrollsToItsLastRow() {
        CGradientPresetWnd* grid = m_pPage->GetPresetGrid();
        QScrollBar* bar = grid->verticalScrollBar();
        QCOMPARE(bar->maximum(), CGradientPresetWnd::ContentHeight() - grid->viewport()->height());
        bar->setValue(bar->maximum());
        // At the bottom of the scroll range the last row ends at the lower edge of the viewport,
        // so 20 pixels above that edge is inside it. Column 3 of row 11 is preset 11 * 4 + 3 = 47.
        const QPoint lastCell(3 * 45 + 20, grid->viewport()->height() - 20);
        QCOMPARE(grid->PresetAt(lastCell), 47);
    }

    // The wheel's angle to the nearest whole degree, reported when the wheel is released.
    void wheelReleaseReportsTheRoundedAngle_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("degrees");
        QTest::newRow("44.6") << 44.6 << 45;
        QTest::newRow("44.4") << 44.4 << 44;
        // 359.7 rounds to 360, which is the same direction as 0 and is outside the edit's range of
        // 0 to 359.
        QTest::newRow("359.7 wraps") << 359.7 << 0;
    }
    void wheelReleaseReportsTheRoundedAngle() {
        QFETCH(double, angle);
        QFETCH(int, degrees);
        CQelAngleWnd* wheel = m_pPage->GetAngleWheel();
        wheel->SetAngle(angle);
        // The exact centre gives the wheel no direction to turn to, so the press and release keep
        // the angle set above. The single message expected below also shows that SetAngle()
        // reports nothing itself.
        const QPoint centre(wheel->width() / 2, wheel->height() / 2);
        QTest::mousePress(wheel, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, centre);
        QCOMPARE(m_pPage->GetAngleEdit()->GetPos(), degrees);
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].wParam, WPARAM(CGradientFillWnd::kAngle));
        QCOMPARE(m_pBar->m_Messages[0].lParam, LPARAM(degrees));
    }

    void wheelDragMovesOnlyTheEditUntilRelease() {
        CQelAngleWnd* wheel = m_pPage->GetAngleWheel();
        const QPoint centre(wheel->width() / 2, wheel->height() / 2);
        // Right of the centre is 0 degrees. Widget y grows downwards, so 15 pixels above the
        // centre, at (0, -15), is 90 degrees: angles run anticlockwise.
        QTest::mousePress(wheel, Qt::LeftButton, {}, centre + QPoint(15, 0));
        QCOMPARE(m_pPage->GetAngleEdit()->GetPos(), 0);
        QTest::mouseMove(wheel, centre + QPoint(0, -15));
        QCOMPARE(m_pPage->GetAngleEdit()->GetPos(), 90);
        // The edit has already followed the drag to 90, but the bar hears of it once, with the
        // final angle, when the button is released.
        QVERIFY(m_pBar->m_Messages.empty());
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, centre + QPoint(0, -15));
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].lParam, LPARAM(90));
    }

    void typedAngleTurnsTheWheelAndReports() {
        TypeInto(m_pPage->GetAngleEdit(), "120");
        QCOMPARE(m_pPage->GetAngleWheel()->GetAngle(), 120.0);
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].wParam, WPARAM(CGradientFillWnd::kAngle));
        QCOMPARE(m_pBar->m_Messages[0].lParam, LPARAM(120));
        TypeInto(m_pPage->GetAngleEdit(), "400"); // clamped to the range
        // Looks at the last report alone, so the test does not fix how many reports the second
        // entry makes.
        QCOMPARE(m_pBar->m_Messages.back().lParam, LPARAM(359));
    }

    void typeAndReverseReport() {
        QComboBox* type = m_pPage->GetTypeCombo();
        // The keys go to the combo box. From the first type, two presses of Down step to index 1
        // and then 2, with a report for each step.
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        QTest::keyClick(type, Qt::Key_Down);
        QTest::mouseClick(m_pPage->GetReverseCheck(), Qt::LeftButton);
        QTest::mouseClick(m_pPage->GetReverseCheck(), Qt::LeftButton);
        std::vector<std::pair<WPARAM, LPARAM>> reports;
        for (const SMessage& m : m_pBar->m_Messages)
            reports.emplace_back(m.wParam, m.lParam);
        // Comparing the whole list fixes the order and the number of reports as well as their
        // values, so an extra or repeated report fails the test. Reverse is sent as 1 when checked
        // and 0 when cleared.
        const std::vector<std::pair<WPARAM, LPARAM>> expected = {{CGradientFillWnd::kType, 1},
                                                                 {CGradientFillWnd::kType, 2},
                                                                 {CGradientFillWnd::kReverse, 1},
                                                                 {CGradientFillWnd::kReverse, 0}};
        QCOMPARE(reports, expected);
    }

    void editorCancelSendsNothing() {
        const CQelGradientColorsDefine before = m_pPage->GetDefinition();
        // Safe to capture by reference, because the click on Edit... below returns after the
        // dialog has closed, while this variable is still alive.
        int edited = 0;
        OnEditorOpen([&edited](CGradientEditorDlg& dialog) {
            CGradientEditorWnd* editor = dialog.m_pEditor;
            const QRect bar = editor->BarRect();
            // A click 8 pixels below the colour bar adds a colour stop at that place, here halfway
            // along. The count has to be read before Cancel ends the dialog.
            QTest::mouseClick(editor, Qt::LeftButton, {},
                              QPoint(bar.center().x(), bar.bottom() + 8));
            edited = editor->m_Gradient.GetColorStopCount();
            QTest::mouseClick(DialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QTest::mouseClick(m_pPage->GetEditButton(), Qt::LeftButton);
        // Proves that the editor really had a changed gradient to throw away; without it the
        // unchanged page would prove nothing.
        QCOMPARE(edited, before.GetColorStopCount() + 1);
        QVERIFY(m_pBar->m_Messages.empty());
        QVERIFY(m_pPage->GetDefinition() == before);
    }

    void editorOkReportsTheEditedStops() {
        OnEditorOpen([](CGradientEditorDlg& dialog) {
            CGradientEditorWnd* editor = dialog.m_pEditor;
            const QRect bar = editor->BarRect();
            QTest::mouseClick(editor, Qt::LeftButton, {},
                              QPoint(bar.center().x(), bar.bottom() + 8));
            QTest::mouseClick(DialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(m_pPage->GetEditButton(), Qt::LeftButton);
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].wParam, WPARAM(CGradientFillWnd::kStops));
        // lParam carries the address of the page's own definition, not a copy, so a receiver may
        // read it only while the page lives and sees later changes through it.
        const auto* sent =
            reinterpret_cast<const CQelGradientColorsDefine*>(m_pBar->m_Messages[0].lParam);
        QCOMPARE(sent, &m_pPage->GetDefinition());
        // The page starts on preset 47, so the editor opened with that preset's stops and the
        // click added one.
        QCOMPARE(sent->GetColorStopCount(),
                 AfxGetApp()->m_GradientPresets[47].GetColorStopCount() + 1);
    }

private:
    // Declared before the bar so that, even without cleanup(), the bar would be destroyed first.
    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CRecordingBar> m_pBar;
    CGradientFillWnd* m_pPage = nullptr;
};

VANTORA_QTEST(GradientPageTest)
#include "GradientPageTest.moc"
