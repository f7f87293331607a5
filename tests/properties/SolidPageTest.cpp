// The solid colour page: its palette, the hover readout and what a click or the colour button
// reports to the bar.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/SolidFilledWnd.h"
#include "qel/controls/ColorChooser.h"
#include "qel/controls/ColorPopup.h"
#include "qel/controls/XColorButton.h"
#include "widgets/ResourceImages.h"

#include <QPushButton>

#include <algorithm>

namespace {

// Takes the cell's top left corner and goes 4 pixels in on both axes, so the point stays off the
// cell's edges, where a click could count for a neighbour.
QPoint CellCentre(int column, int row) {
    return CSolidFilledWnd::kGridOrigin +
           QPoint(column * CSolidFilledWnd::kCellSize + 4, row * CSolidFilledWnd::kCellSize + 4);
}

// The cell of the colour, or (-1, -1).
QPoint FindCell(COLORREF color) {
    // Searches row by row from the top and returns the first match. Column 0 holds greys that can
    // repeat a web colour: white is at (0, 0) and at (18, 11), and the search would give (0, 0).
    for (int row = 0; row < CSolidFilledWnd::kRows; ++row)
        for (int column = 0; column < CSolidFilledWnd::kColumns; ++column)
            if (CSolidFilledWnd::PaletteColor(column, row) == color)
                return {column, row};
    return {-1, -1};
}

} // namespace

// The page sits in a bar that records the messages it receives. The tests act on the page with the
// mouse and read m_Messages to see what was reported, so no document or undo history is needed.
class SolidPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pBar = std::make_unique<CRecordingBar>();
        // The page is made with the bar as its parent and is freed with it. It must exist before
        // the bar is shown, as a child added to a visible widget stays hidden until shown itself.
        m_pPage = new CSolidFilledWnd(m_pBar.get(), 1075);
        m_pPage->resize(640, 140);
        m_pBar->resize(640, 140);
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
    }
    void cleanup() {
        m_pBar.reset();
        // The hook outlives a single test. Removing it here also covers a test that fails halfway,
        // as a failed check returns at once.
        SetColorChooserHook({});
    }

    // Colours are COLORREF values with red in the low byte, so RGB(153, 0, 0) is 0x000099. Column
    // 0 holds the greys. Column 1 runs from black in row 0 to full blue in row 5, and row 6 begins
    // again at red 153.
    void clickReportsTheCellsColour_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<uint>("color");
        QTest::newRow("first web colour") << 1 << 0 << 0x000000u;
        QTest::newRow("last web colour") << 18 << 11 << 0xFFFFFFu;
        QTest::newRow("dark grey") << 0 << 10 << 0x171717u;
        QTest::newRow("white grey") << 0 << 0 << 0xFFFFFFu;
        QTest::newRow("second block starts at red 153") << 1 << 6 << uint(RGB(153, 0, 0));
        QTest::newRow("blue ramps down a column") << 1 << 5 << uint(RGB(0, 0, 255));
    }
    void clickReportsTheCellsColour() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(uint, color);
        // The palette is checked before the click, so a wrong table fails here and is not taken
        // for a fault in the mouse handling.
        QCOMPARE(uint(CSolidFilledWnd::PaletteColor(column, row)), color);
        QTest::mouseClick(m_pPage, Qt::LeftButton, {}, CellCentre(column, row));
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].msg, WM_SOLID_COLOR_CHANGED);
        QCOMPARE(uint(m_pBar->m_Messages[0].lParam), color);
        QCOMPARE(uint(m_pPage->GetColorButton()->GetColor()), color);
    }

    // 12 greys and each of the 216 web colours exactly once.
    void paletteHoldsEveryWebColourOnce() {
        // Starts at column 1 to leave out the greys, which gives 18 columns by 12 rows, or 216
        // entries.
        std::vector<COLORREF> web;
        for (int row = 0; row < CSolidFilledWnd::kRows; ++row)
            for (int column = 1; column < CSolidFilledWnd::kColumns; ++column)
                web.push_back(CSolidFilledWnd::PaletteColor(column, row));
        // std::unique drops only equal neighbours, so the list has to be sorted first. If 216 of
        // the 216 entries remain, no colour occurs twice.
        std::sort(web.begin(), web.end());
        QCOMPARE(std::unique(web.begin(), web.end()) - web.begin(), 216);
    }

    void hoverShowsTheComponents() {
        // As a COLORREF this is blue 0x33, green 0x66 and red 0xCC, hence the order of the three
        // hover lines below.
        const QPoint cell = FindCell(0x3366CC);
        QVERIFY(cell.x() >= 0);
        QTest::mouseMove(m_pPage, CellCentre(cell.x(), cell.y()));
        // The hovered cell is one number, row times the column count plus column, with -1 for
        // none.
        QCOMPARE(m_pPage->GetHoveredCell(), cell.y() * CSolidFilledWnd::kColumns + cell.x());
        QCOMPARE(m_pPage->GetHoverLines(), QStringList({"Red:#CC", "Green:#66", "Blue:#33"}));
        // The program's colour-pick cursor over a colour, the default one elsewhere.
        QCOMPARE(m_pPage->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(m_pPage->cursor().hotSpot(), ResourceCursor(kPickColorCursorId).hotSpot());
        QTest::mouseMove(m_pPage, QPoint(5, 130));
        QCOMPARE(m_pPage->GetHoveredCell(), -1);
        QVERIFY(!m_pPage->testAttribute(Qt::WA_SetCursor));
        QVERIFY(m_pPage->GetHoverLines().isEmpty());
        // Moving the mouse reports nothing to the bar; that takes a click.
        QVERIFY(m_pBar->m_Messages.empty());
    }

    // The points reckon with a grid at (250, 7), 190 wide and 120 high. The right, lower and upper
    // points lie on the first pixel outside it, so a bound that is off by one shows up.
    void clickOutsideTheGridSendsNothing_data() {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("left of the grid") << QPoint(240, 20);
        QTest::newRow("right of the grid") << QPoint(250 + 190, 20);
        QTest::newRow("below the grid") << QPoint(260, 7 + 120);
        QTest::newRow("above the grid") << QPoint(260, 6);
    }
    void clickOutsideTheGridSendsNothing() {
        QFETCH(QPoint, point);
        QTest::mouseClick(m_pPage, Qt::LeftButton, {}, point);
        QVERIFY(m_pBar->m_Messages.empty());
    }

    void colourButtonAndApplySendTheButtonsColour() {
        // Stands in for the colour dialog: it writes the chosen colour through the reference and
        // returns true for accepted, so no modal window blocks the test.
        SetColorChooserHook([](QWidget*, COLORREF& color) {
            color = RGB(1, 2, 3);
            return true;
        });
        CXColorButton* button = m_pPage->GetColorButton();
        button->ShowPalette();
        auto* popup = qobject_cast<CColorPopup*>(button->PalettePopup());
        QVERIFY(popup);
        QVERIFY(!popup->OtherRect().isEmpty()); // "More..."
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->OtherRect().center());
        // The macro keeps events running until the message has arrived, so the report may come
        // after the click has returned.
        QTRY_COMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(uint(m_pBar->m_Messages[0].lParam), uint(RGB(1, 2, 3)));

        // Apply sends the button's colour again although it has not changed, so a second message
        // with the same value is expected.
        QTest::mouseClick(m_pPage->GetApplyButton(), Qt::LeftButton);
        QCOMPARE(m_pBar->m_Messages.size(), size_t(2));
        QCOMPARE(uint(m_pBar->m_Messages[1].lParam), uint(RGB(1, 2, 3)));
    }

private:
    std::unique_ptr<CRecordingBar> m_pBar;
    // Not owned here: the page belongs to the bar and must not be used once the bar is reset.
    CSolidFilledWnd* m_pPage = nullptr;
};

VANTORA_QTEST(SolidPageTest)
#include "SolidPageTest.moc"
