// The gradient editor: picking, adding, dragging and deleting stops and midpoints with the
// mouse, the fields of the selected stop, the stop markers, and the bar's kept picture.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/GradientEditorDlg.h"
#include "properties/GradientEditorWnd.h"
#include "properties/GradientStopMarkers.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QPainter>
#include <QPushButton>

namespace {

// Colour stops at the positions (red, green, blue...), two opaque transparency stops.
CQelGradientColorsDefine Stops(std::initializer_list<LONG> positions) {
    // Builds a gradient for the tests. Positions run from 0 to 4096, and the order given is the
    // order in which the stops are added.
    CQelGradientColorsDefine g;
    g.SetSize(SHORT(positions.size()), 2);
    const DWORD colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    int i = 0;
    for (LONG p : positions) {
        QelGradientColorStop stop;
        stop.nPosition = p;
        // The four colours repeat, so the index alone tells a stop's colour: stop 1 is green and
        // stop 2 blue.
        stop.crColor = colours[i++ % 4];
        g.AddColorStop(stop);
    }
    for (LONG p : {0, 4096}) {
        QelGradientTransparencyStop stop;
        stop.nPosition = p;
        g.AddTransparencyStop(stop);
    }
    return g;
}

// Lists the positions in stored order, so one comparison checks count, places and sorting
// together.
std::vector<LONG> ColorPositions(const CQelGradientColorsDefine& g) {
    std::vector<LONG> out;
    for (int i = 0; i < g.GetColorStopCount(); ++i)
        out.push_back(g.GetColorStop(i).nPosition);
    return out;
}

} // namespace

// Sends mouse events to the editor inside a shown dialog and checks the gradient, the selected
// index and the dialog's fields after each. Stop markers lie below the bar for colours and above
// it for transparency, so the y of a click decides which kind is meant. At most one stop or
// midpoint is worked on at a time, and the fields switch on and off with it.
class GradientEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        m_pDialog = std::make_unique<CGradientEditorDlg>();
        m_pDialog->show();
        // The tests use pixel positions, so they wait until the window is on screen. A failure
        // here makes Qt Test skip the test function.
        QVERIFY(QTest::qWaitForWindowExposed(m_pDialog.get()));
        m_pEditor = m_pDialog->m_pEditor;
    }
    void cleanup() {
        // The dialog goes first, so the session made before it outlives it.
        m_pDialog.reset();
        m_pSession.reset();
    }

    void barLiesInsideTheMargins() {
        QCOMPARE(m_pEditor->size(), QSize(480, 100));
        // The 480 by 100 editor leaves 8 pixels at each side and 23 above and below: 480 - 16 =
        // 464 and 100 - 46 = 54.
        QCOMPARE(m_pEditor->BarRect(), QRect(8, 23, 464, 54));
        QCOMPARE(m_pEditor->StopX(0), 8);
        QCOMPARE(m_pEditor->StopX(4096), 472);
        // 8 + 2048 * 464 / 4096 = 240. The other tests reuse this scale for their click points.
        QCOMPARE(m_pEditor->StopX(2048), 240);
        QCOMPARE(m_pEditor->PositionAt(240), LONG(2048));
    }

    // The bar's picture is kept over repaints, made again for another gradient or size, and is
    // what the bar shows.
    void barPictureFollowsTheGradientAndTheSize() {
        // The cache key of a QImage stays the same while the picture is untouched, so equal keys
        // after two repaints mean that nothing was built again.
        const qint64 kept = m_pEditor->GetPreviewImage().cacheKey();
        m_pEditor->repaint();
        m_pEditor->repaint();
        QCOMPARE(m_pEditor->GetPreviewImage().cacheKey(), kept);
        m_pDialog->SetGradient(Stops({0, 2048, 4096}));
        QVERIFY(m_pEditor->GetPreviewImage().cacheKey() != kept);
        m_pEditor->resize(300, 100);
        QCOMPARE(m_pEditor->GetPreviewImage().size(), QSize(284, 54));
        // Both pictures are brought to one format first, as images of different formats do not
        // compare by colour alone.
        QCOMPARE(
            m_pEditor->grab(m_pEditor->BarRect()).toImage().convertToFormat(QImage::Format_RGB32),
            m_pEditor->GetPreviewImage().convertToFormat(QImage::Format_RGB32));
    }

    // Two markers whose boxes overlap: the one whose centre is nearer to the point is picked.
    void overlappingMarkersPickTheNearest_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("selected");
        QTest::newRow("nearer the left") << 241 << 1;
        QTest::newRow("nearer the right") << 244 << 2;
    }
    void overlappingMarkersPickTheNearest() {
        QFETCH(int, x);
        QFETCH(int, selected);
        m_pDialog->SetGradient(Stops({0, 2048, 2093, 4096})); // markers at x = 240 and 245
        QCOMPARE(m_pEditor->StopX(2093), 245);
        // The bar ends at y = 77, so this is 10 pixels into the colour markers. At x = 241 the
        // distances are 1 and 4, at 244 they are 4 and 1.
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(x, 77 + 10));
        QCOMPARE(m_pEditor->m_nSelColor, selected);
        QCOMPARE(m_pEditor->m_nSelTransp, -1);
        QVERIFY(m_pDialog->m_pColor->isEnabled());
        // Stops keep red in the high byte, so 0x0000FF is blue, while RGB() puts blue there. The
        // button must hand back the converted value.
        QCOMPARE(m_pDialog->m_pColor->GetColor(), selected == 1 ? RGB(0, 255, 0) : RGB(0, 0, 255));
        QCOMPARE(m_pDialog->m_pColorLocation->GetPos(), selected == 1 ? 50 : 51);
        QVERIFY(m_pDialog->m_pDeleteColor->isEnabled()); // four stops
        QVERIFY(!m_pDialog->m_pOpacity->isEnabled());
    }

    void draggingTheThirdStopOffDeletesIt() {
        m_pDialog->SetGradient(Stops({0, 2048, 4096}));
        QTest::mousePress(m_pEditor, Qt::LeftButton, {}, QPoint(240, 87));
        QCOMPARE(m_pEditor->m_nSelColor, 1);
        QTest::mouseMove(m_pEditor, QPoint(300, 87));
        // (300 - 8) * 4096 / 464 = 2577.7, which is cut to 2577.
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 2577, 4096}));
        // The release decides the deletion: the pointer has to be let go outside the control while
        // more than two colour stops exist.
        QTest::mouseMove(m_pEditor, QPoint(300, 140)); // below the control
        QTest::mouseRelease(m_pEditor, Qt::LeftButton, {}, QPoint(300, 140));
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 4096}));
        QCOMPARE(m_pEditor->m_nSelColor, -1);
        QVERIFY(!m_pDialog->m_pDeleteColor->isEnabled());
        QVERIFY(!m_pDialog->m_pColor->isEnabled());

        // One of the last two stays, at the bar's end.
        QTest::mousePress(m_pEditor, Qt::LeftButton, {}, QPoint(8, 87));
        // Left of the bar the position is held at 0, so the stop ends where it began.
        QTest::mouseMove(m_pEditor, QPoint(-50, 140));
        QTest::mouseRelease(m_pEditor, Qt::LeftButton, {}, QPoint(-50, 140));
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 4096}));
        QTest::mousePress(m_pEditor, Qt::LeftButton, {}, QPoint(8, 87));
        // On the right the position is held at 4096, which the other stop already has.
        QTest::mouseMove(m_pEditor, QPoint(600, 140));
        QTest::mouseRelease(m_pEditor, Qt::LeftButton, {}, QPoint(600, 140));
        // Moved onto the other stop's position: refused, the stop stays.
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 4096}));
    }

    void draggingAStopPastAnotherKeepsTheListSorted() {
        m_pDialog->SetGradient(Stops({0, 1024, 2048, 4096}));
        QTest::mousePress(m_pEditor, Qt::LeftButton, {}, QPoint(m_pEditor->StopX(1024), 87));
        // 1024 and 3072 fall on whole pixels, 124 and 356, so the dragged position is exact and
        // needs no tolerance.
        QTest::mouseMove(m_pEditor, QPoint(m_pEditor->StopX(3072), 87));
        QTest::mouseRelease(m_pEditor, Qt::LeftButton, {}, QPoint(m_pEditor->StopX(3072), 87));
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 2048, 3072, 4096}));
        // The dragged stop moves from index 1 to 2 and the selection goes with it. Its green
        // colour shows that it is the same stop and not its neighbour.
        QCOMPARE(m_pEditor->m_nSelColor, 2);
        QCOMPARE(m_pEditor->m_Gradient.GetColorStop(2).crColor, DWORD(0x00FF00));
    }

    void midpointDraggedOntoItsStopsStoresOneAnd99() {
        m_pDialog->SetGradient(Stops({0, 4096}));
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(472, 87)); // the right stop
        QCOMPARE(m_pEditor->m_nSelColor, 1);
        // The midpoint starts at 50, halfway between the stops at x = 8 and 472.
        QCOMPARE(m_pEditor->ColorMidpointX(1), 240);
        QTest::mousePress(m_pEditor, Qt::LeftButton, {}, QPoint(240, 82));
        // Midpoint 0 lies between stops 0 and 1, but its value is kept in the right one, so the
        // checks below read stop 1.
        QCOMPARE(m_pEditor->m_nSelMidpoint, 0);
        QVERIFY(!m_pDialog->m_pColor->isEnabled());
        // The location field serves stops and midpoints alike, and its range narrows to 1 to 99
        // while a midpoint is selected.
        QCOMPARE(m_pDialog->m_pColorLocation->GetMinimum(), 1);
        QCOMPARE(m_pDialog->m_pColorLocation->GetMaximum(), 99);
        // x = 2 is left of the bar and would be below 0 percent, so the value is held at 1.
        QTest::mouseMove(m_pEditor, QPoint(2, 82));
        QCOMPARE(m_pEditor->m_Gradient.GetColorStop(1).nMidpoint, LONG(1));
        QTest::mouseMove(m_pEditor, QPoint(478, 82));
        QCOMPARE(m_pEditor->m_Gradient.GetColorStop(1).nMidpoint, LONG(99));
        QCOMPARE(m_pDialog->m_pColorLocation->GetPos(), 99);
        QTest::mouseRelease(m_pEditor, Qt::LeftButton, {}, QPoint(478, 82));
        // The midpoint stays selected after the release, so the typed value goes to it and the
        // stop positions do not change.
        TypeInto(m_pDialog->m_pColorLocation, "30");
        QCOMPARE(m_pEditor->m_Gradient.GetColorStop(1).nMidpoint, LONG(30));
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 4096}));
    }

    void buttonAboveTheBarAddsAStopWithTheOpacityField() {
        m_pDialog->SetGradient(Stops({0, 4096}));
        // The opacity is set before any transparency stop is selected, and the new stop has to
        // take it over.
        m_pDialog->m_pOpacity->SetPos(40);
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(124, 23 - 10));
        // A reference, not a copy, so the counts below follow the click and the deletion.
        const CQelGradientColorsDefine& g = m_pEditor->m_Gradient;
        QCOMPARE(g.GetTransparencyStopCount(), 3);
        QCOMPARE(m_pEditor->m_nSelTransp, 1);
        // (124 - 8) * 4096 / 464 = 1024.
        QCOMPARE(g.GetTransparencyStop(1).nPosition, LONG(1024));
        QCOMPARE(g.GetTransparencyStop(1).nOpacity, WORD(40));
        QVERIFY(m_pDialog->m_pOpacity->isEnabled());
        QVERIFY(m_pDialog->m_pDeleteTransp->isEnabled());
        QTest::mouseClick(m_pDialog->m_pDeleteTransp, Qt::LeftButton);
        QCOMPARE(g.GetTransparencyStopCount(), 2);
        // With two transparency stops left the button is off again, so a gradient keeps its ends.
        QVERIFY(!m_pDialog->m_pDeleteTransp->isEnabled());
    }

    // A typed location moves the stop in the list; a position another stop holds is refused
    // and the field shows where the stop is.
    void typedLocationMovesTheStopInOrder() {
        m_pDialog->SetGradient(Stops({0, 1024, 4096}));
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(m_pEditor->StopX(1024), 87));
        TypeInto(m_pDialog->m_pColorLocation, "80");
        // 80 * 4096 / 100 = 3276.8, stored as 3276.
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 3276, 4096}));
        QCOMPARE(m_pEditor->m_nSelColor, 1);
        // 100 percent is 4096, where the last stop already is, so neither the list nor the field
        // may change.
        TypeInto(m_pDialog->m_pColorLocation, "100");
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{0, 3276, 4096}));
        QCOMPARE(m_pDialog->m_pColorLocation->GetPos(), 80);
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(8, 87));
        TypeInto(m_pDialog->m_pColorLocation, "90"); // the first stop passes the second
        QCOMPARE(ColorPositions(m_pEditor->m_Gradient), (std::vector<LONG>{3276, 3686, 4096}));
        // The first stop goes to 3686, past the one at 3276, so its index rises from 0 to 1 and
        // the selection must follow.
        QCOMPARE(m_pEditor->m_nSelColor, 1);
    }

    // Every location typed shows as typed, though the stop's position is cut to 1/4096; a
    // position between whole percents shows cut.
    void typedLocationShowsAsTyped() {
        m_pDialog->SetGradient(Stops({0, 2577, 4096}));
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(m_pEditor->StopX(2577), 87));
        QCOMPARE(m_pEditor->m_nSelColor, 1);
        QCOMPARE(m_pDialog->m_pColorLocation->GetPos(), 62); // 62.9
        // 0 and 100 are left out because the end stops hold those positions and the edit would be
        // refused.
        for (int typed = 1; typed < 100; ++typed) {
            TypeInto(m_pDialog->m_pColorLocation, QString::number(typed));
            QCOMPARE(m_pEditor->m_Gradient.GetColorStop(1).nPosition, typed * 4096 / 100);
            // Neither simple way of showing a position passes both checks. The typed 80 is stored
            // as 3276, or 79.98 percent, which cutting would show as 79; rounding would show 2577,
            // or 62.9 percent, as 63 instead of 62.
            QCOMPARE(m_pDialog->m_pColorLocation->GetPos(), typed);
        }
    }

    void clickElsewhereClearsTheSelection() {
        m_pDialog->SetGradient(Stops({0, 4096}));
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(8, 87));
        QTest::mouseClick(m_pEditor, Qt::LeftButton, {}, QPoint(240, 50)); // on the bar
        QCOMPARE(m_pEditor->m_nSelColor, -1);
        QCOMPARE(m_pEditor->m_nSelTransp, -1);
        QVERIFY(!m_pDialog->m_pColor->isEnabled());
        // A click on the bar itself only clears the selection and adds no stop.
        QCOMPARE(m_pEditor->m_Gradient.GetColorStopCount(), 2);
    }

    void narrowEditorTakesNoClicks() {
        CGradientEditorWnd editor;
        // The editor's own minimum width is lifted so that it can shrink to 16, which is just the
        // two side margins. The bar is then 0 wide, and a pixel can no longer be turned into a
        // position.
        editor.setMinimumSize(0, 0);
        editor.resize(16, 100);
        editor.m_Gradient = Stops({0, 4096});
        QCOMPARE(editor.BuildPreview(), FALSE);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // One press above, one on and one below the bar, so each kind of area is tried with no
        // width to work on.
        for (int y : {5, 50, 80}) {
            QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(8, y));
            QTest::mouseMove(&editor, QPoint(12, y));
            QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(12, y));
        }
        QCOMPARE(editor.m_Gradient.GetColorStopCount(), 2);
        QCOMPARE(editor.m_nSelColor, -1);
        // An editor with its usual minimum width cannot be made this narrow.
        QVERIFY(CGradientEditorWnd().minimumWidth() > 16);
    }

    void markersDrawTheirBoxAndTip() {
        QImage image(40, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QelGradientColorStop stop;
        stop.crColor = 0x3366CC;
        // Both markers are given y = 30. The colour marker hangs down from it and the transparency
        // marker stands up from it, so the pixels below are checked on opposite sides.
        DrawColorStopMarker(painter, QPalette(), 10, 30, stop, true);
        DrawTransparencyStopMarker(painter, QPalette(), 30, 30, false);
        painter.end();
        QCOMPARE(image.pixelColor(10, 31), QColor(Qt::black));        // selected tip filled
        QCOMPARE(image.pixelColor(10, 43), QColor(0x33, 0x66, 0xCC)); // box below the tip
        QCOMPARE(image.pixelColor(4, 40), QColor(Qt::black));         // box outline
        QCOMPARE(image.pixelColor(30, 26), QColor(Qt::white));        // hollow tip
        QCOMPARE(image.pixelColor(30, 16), QColor(Qt::black));        // black box above
        QCOMPARE(image.pixelColor(30, 50), QColor(Qt::white));        // nothing below
    }

private:
    // Declared before the dialog, so it is also destroyed after it when the members go without
    // cleanup.
    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CGradientEditorDlg> m_pDialog;
    // Belongs to the dialog and is valid only while the dialog exists; init sets it anew for each
    // test.
    CGradientEditorWnd* m_pEditor = nullptr;
};

VANTORA_QTEST(GradientEditorTest)
#include "GradientEditorTest.moc"
