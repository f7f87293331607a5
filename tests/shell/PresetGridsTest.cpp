// The preset grids: layout and hit test, hover and selection, the reported picks, tooltips, the
// lazily rendered symbol strips, and the shape tab control that relays picks as codes.
#include "GalleryTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/app/VantoraApp.h"
#include "model/text/SymbolFonts.h"
#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"
#include "widgets/ListPresetedItemsWnd.h"
#include "widgets/TabShapeListCtrl.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

using namespace gallerytest;

namespace {

// A grid of `count` 44 x 33 cells whose viewport is exactly w x h.
struct SGrid {
    // With no frame and no scroll bar taking room, the viewport is exactly w x h, so the expected
    // margins and scroll ranges can be worked out by hand. Hiding the scroll bar still leaves its
    // range and value working, and the tests read and set them. The 7 is the id that comes back as
    // wParam when a pick is reported.
    SGrid(int count, int w, int h) : grid(count, 44, 33, 7, &owner) {
        grid.setFrameShape(QFrame::NoFrame);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setGeometry(0, 0, w, h);
        owner.resize(w, h);
        owner.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&owner);
    }
    // Declared before the grid, so it exists when the grid is given its address and is still there
    // when the grid is destroyed.
    CRecordingTarget owner;
    CListPresetedItemsWnd grid;
};

// Both symbol fonts served by the test's symbol font while it lives.
struct SSymbolFonts {
    // The members below are built before this body runs, so both font scopes are already in place
    // when the slots are created. The predicate answers true for whatever name it is asked about.
    SSymbolFonts() {
        AppSymbolFonts() = CreateSymbolFonts([](const char*) { return true; });
    }
    // The body runs before the members are destroyed, so the slots are emptied while the two font
    // scopes still exist.
    ~SSymbolFonts() { AppSymbolFonts() = SymbolFontSlots(); }
    CPrivateFontScope web{testfont::SymbolFont("Webdings")};
    CPrivateFontScope wing{testfont::SymbolFont("Wingdings")};
};

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test runs once
// per row. The symbol font slots and the gallery strips are shared by the whole process, so a test
// that depends on them sets or clears them itself.
class PresetGridsTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("scrollMaximum");
        // 100 / 44 gives 2 columns; the 12 pixels left over are split into a left margin of 6. 18
        // cells make 9 rows of 33, 297 pixels, of which 197 lie beyond the viewport.
        QTest::newRow("two columns, scrolled to the last pixel row")
            << 18 << 100 << 100 << 2 << 6 << 9 << 0 << 9 * 33 - 100;
        // 30 / 44 would be no column at all, but the grid keeps at least one, and the left margin
        // stays at 0 instead of going negative.
        QTest::newRow("narrower than a cell")
            << 18 << 30 << 100 << 1 << 0 << 18 << 0 << 18 * 33 - 100;
        // 6 columns take 264 of 300 pixels, leaving 18 on the left. The 3 rows take 99 of 400, so
        // the top margin is 301 / 2 = 150 in whole pixels and there is nothing to scroll.
        QTest::newRow("shorter than the window: centred")
            << 18 << 300 << 400 << 6 << 18 << 3 << (400 - 99) / 2 << 0;
        // 220 / 44 is exactly 5, so there is no side margin. The 15 cells fill 3 rows, 99 pixels,
        // and 66 of them show.
        QTest::newRow("a part row") << 15 << 220 << 66 << 5 << 0 << 3 << 0 << 33;
    }
    void layout() {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, height);
        SGrid g(count, width, height);
        QTEST(g.grid.GetColumns(), "columns");
        QTEST(g.grid.GetLeftMargin(), "left");
        QTEST(g.grid.GetRows(), "rows");
        QTEST(g.grid.GetTopMargin(), "top");
        QTEST(g.grid.verticalScrollBar()->maximum(), "scrollMaximum");
    }

    // The expected index is row * columns + column, with no check against the number of cells.
    // Grid point (10, 67) is row 2, column 0, hence 4. (53, 266) is row 8, column 1, hence 17,
    // although the last cell is 16, so a caller has to compare the result with the count. -1 is
    // kept for points right of or below the grid.
    void hitTest_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("index");
        // Grid points; 17 cells, 2 columns from x 6, 9 rows from y 0, scrolled by 10.
        QTest::newRow("margin left of the grid is column 0") << QPoint(2, 5) << 0;
        QTest::newRow("second column") << QPoint(6 + 44 + 3, 5) << 1;
        QTest::newRow("right of the grid") << QPoint(6 + 88 + 2, 5) << -1;
        QTest::newRow("third row") << QPoint(10, 66 + 1) << 4;
        QTest::newRow("empty cell of the last row") << QPoint(6 + 44 + 3, 8 * 33 + 2) << 17;
        QTest::newRow("below the grid") << QPoint(10, 9 * 33 + 1) << -1;
    }
    void hitTest() {
        QFETCH(QPoint, point);
        SGrid g(17, 100, 100);
        g.grid.verticalScrollBar()->setValue(10);
        // Read back to prove the scroll took effect; the range here is 297 - 100 = 197, so 10 is
        // within it.
        const int scroll = g.grid.verticalScrollBar()->value();
        QCOMPARE(scroll, 10);
        // The table holds grid points while HitTest takes viewport points, so the scroll offset is
        // taken off first.
        QTEST(g.grid.HitTest(point - QPoint(0, scroll)), "index");
    }

    // A pick is reported when the selection moves to another cell. The second click on cell 3
    // therefore leaves the message count at 1.
    void clickReportsANewSelectionOnly() {
        SGrid g(17, 100, 120);
        QWidget* view = g.grid.viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, g.grid.CellRect(3).center());
        QCOMPARE(g.grid.GetSelected(), 3);
        QCOMPARE(int(g.owner.m_Received.size()), 1);
        QCOMPARE(g.owner.m_Received[0].msg, WM_PRESET_SHAPE_PICKED);
        // wParam carries the id SGrid gave the grid, and lParam the index of the cell.
        QCOMPARE(int(g.owner.m_Received[0].wParam), 7);
        QCOMPARE(int(g.owner.m_Received[0].lParam), 3);
        QTest::mouseClick(view, Qt::LeftButton, {}, g.grid.CellRect(3).center());
        QCOMPARE(int(g.owner.m_Received.size()), 1);
        // The empty cell of the last row clears the selection and reports nothing.
        QTest::mouseClick(view, Qt::LeftButton, {}, g.grid.CellRect(17).center());
        QCOMPARE(g.grid.GetSelected(), -1);
        QCOMPARE(int(g.owner.m_Received.size()), 1);
    }

    // The move is awaited with QTRY_COMPARE, while sendEvent delivers the leave before it returns,
    // so a plain compare is enough there.
    void hoverFrameGoesWhenTheMouseLeaves() {
        SGrid g(18, 100, 120);
        QTest::mouseMove(g.grid.viewport(), g.grid.CellRect(2).center());
        QTRY_COMPARE(g.grid.GetHovered(), 2);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(g.grid.viewport(), &leave);
        QCOMPARE(g.grid.GetHovered(), -1);
        // Checking the index alone would miss a frame left on screen, so the pixels are compared
        // with those of a grid the mouse has not touched.
        QVERIFY(g.grid.viewport()->grab().toImage() == [&] {
            SGrid fresh(18, 100, 120);
            return fresh.grid.viewport()->grab().toImage();
        }());
    }

    void shapeGridShowsTheStripAndNamesItsCells() {
        CVantoraApp app;
        // Done before the grid is made, so the strip checked below cannot be left over from an
        // earlier test.
        FreeGalleryStrips();
        CRecordingTarget owner;
        auto* grid = new CListPresetedShapesWnd(1097, &owner);
        QVERIFY(GridShapeStrip().HasImage());
        QCOMPARE(GridShapeStrip().strip.m_nCellWidth, 32);
        grid->setGeometry(0, 0, 200, 150);
        owner.resize(200, 150);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // CellRect is in grid coordinates, which scrolling does not change. EnsureVisible may
        // scroll, so the scroll value is read after it and subtracted to get a viewport point.
        const QRect cell = grid->CellRect(15);
        grid->EnsureVisible(15);
        const QPoint at = cell.center() - QPoint(0, grid->verticalScrollBar()->value());
        // Sending the help event directly avoids waiting for the tooltip delay and does not hover
        // the cell, which could change the picture compared below.
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Star"));
        QToolTip::hideText();
        // The cell shows strip cell 15 at its picture corner (6, 6).
        const QImage shot = grid->viewport()->grab().toImage();
        // Strip cells lie side by side, 32 pixels wide, so cell 15 starts at x 480.
        const QImage strip = GridShapeStrip().image.copy(15 * 32, 0, 32, 20);
        const QPoint corner =
            cell.topLeft() + QPoint(6, 6) - QPoint(0, grid->verticalScrollBar()->value());
        // Both sides are brought to one pixel format, since QImage's comparison also takes the
        // format into account.
        QCOMPARE(shot.copy(QRect(corner, QSize(32, 20))).convertToFormat(QImage::Format_RGB32),
                 strip.convertToFormat(QImage::Format_RGB32));
    }

    // Construction alone leaves the strip unrendered; it is there once the window has been
    // exposed. The fonts have to be in place before the grid is made.
    void symbolStripIsRenderedWhenFirstShown() {
        CVantoraApp app;
        SSymbolFonts fonts;
        CListPresetedSymbolsWnd grid(1099);
        QVERIFY(!grid.HasStrip());
        grid.resize(240, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(grid.HasStrip());
        QCOMPARE(grid.GetCount(), 223);
    }

    void tabControlRelaysPicksAsCodes() {
        CVantoraApp app;
        SSymbolFonts fonts;
        CRecordingTarget bar;
        auto* tabs = new CTabShapeListCtrl(&bar);
        tabs->setGeometry(0, 0, 260, 200);
        bar.resize(260, 200);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Symbols 1"));
        // Selections set from code are not reported: after these two calls and one click, the bar
        // has received a single message.
        tabs->GetGrid(1097)->SetSelected(4);
        tabs->GetGrid(1098)->SetSelected(9);

        tabs->setCurrentIndex(2);
        CListPresetedItemsWnd* page2 = tabs->GetGrid(1099);
        QTest::mouseClick(page2->viewport(), Qt::LeftButton, {}, page2->CellRect(6).center());
        QCOMPARE(int(bar.m_Received.size()), 1);
        QCOMPARE(int(bar.m_Received[0].wParam), 0);
        // The code is the page's base plus the cell, here 2080 + 6 = 2086, and wParam is 0 instead
        // of the grid's id.
        QCOMPARE(int(bar.m_Received[0].lParam), 2080 + 6);
        // A pick on one page clears the selection on the others, so at most one item is selected
        // across the tabs.
        QCOMPARE(tabs->GetGrid(1097)->GetSelected(), -1);
        QCOMPARE(tabs->GetGrid(1098)->GetSelected(), -1);

        // SelectItem goes the other way, from a code to a tab and a cell. 5 is cell 5 of the
        // shapes; 1064 is cell 8 of page 1098, whose codes therefore start at 1056. It clears the
        // other pages too, and the message count stays at 1.
        tabs->SelectItem(5);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->GetGrid(1097)->GetSelected(), 5);
        QCOMPARE(page2->GetSelected(), -1);
        tabs->SelectItem(1064);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tabs->GetGrid(1098)->GetSelected(), 8);
        QCOMPARE(int(bar.m_Received.size()), 1);
    }

    void noSymbolTabsWithoutTheFonts() {
        // Emptied explicitly, so the result does not hang on what an earlier test left in the
        // slots.
        AppSymbolFonts() = SymbolFontSlots();
        CTabShapeListCtrl tabs;
        QCOMPARE(tabs.count(), 1);
        QVERIFY(!tabs.GetGrid(1098));
        // With the fonts this code would belong to page 1099. That page does not exist here, so
        // the call leaves the current tab alone.
        tabs.SelectItem(2100);
        QCOMPARE(tabs.currentIndex(), 0);
    }
};

VANTORA_QTEST(PresetGridsTest)
#include "PresetGridsTest.moc"
