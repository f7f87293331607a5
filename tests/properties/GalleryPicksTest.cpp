// The galleries inside the property bars: a click in the General bar's shape list or in the
// background shape grid reaches the bar and changes the outline; loading shows the outline's cell.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/ObjShapeDlgBar.h"
#include "widgets/ListPresetedItemsWnd.h"
#include "widgets/TabShapeListCtrl.h"

#include <QScrollBar>

namespace {

// Reads the type through the item on each call, so no outline pointer is held across a pick or an
// undo.
int OutlineType(const CObjItem* item) {
    return item->GetObject()->GetContent()->GetPathGear()->GetType();
}

// Clicks the middle of a cell. The cell's rectangle does not count scrolling, so the scroll value
// is taken off: a centre at y 300 with the bar at 200 is clicked at 100. EnsureVisible has to come
// first, since it can change that value.
void ClickCell(CListPresetedItemsWnd* grid, int index) {
    grid->EnsureVisible(index);
    const QPoint at =
        grid->CellRect(index).center() - QPoint(0, grid->verticalScrollBar()->value());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Drives both galleries with real mouse clicks and follows each pick to the model, the undo text
// and back to the gallery's selection.
class GalleryPicksTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pFixture = std::make_unique<CPropertiesFixture>(); }
    void cleanup() { m_pFixture.reset(); }

    void shapeListPickReachesTheGeneralBar() {
        CObjItem* item = m_pFixture->AddAndSelect(NewPresetItem(10, 20, 10, 100, 50)); // Star
        CTabShapeListCtrl* list = m_pFixture->Bar()->GetFixedShapeGeneralBar()->GetShapeList();
        QCOMPARE(list->objectName(), QStringLiteral("1024"));
        QCOMPARE(list->currentIndex(), 0);
        CListPresetedItemsWnd* shapes = list->GetGrid(1097);
        // The cell index is also the shape type here: the star of type 10 selects cell 10, and
        // cell 1 gives type 1.
        QCOMPARE(shapes->GetSelected(), 10);

        ClickCell(shapes, 1);
        QCOMPARE(OutlineType(item), 1);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Shape Style"));
        m_pFixture->Doc().OnEditUndo();
        QCOMPARE(OutlineType(item), 10);
        // Undo has to reload the list too, or it would still mark the shape just taken back.
        QCOMPARE(shapes->GetSelected(), 10);
    }

    void backgroundGridPickReachesTheShapeBar() {
        CEditPropertiesBar* bar = m_pFixture->Bar();
        // The tab is brought up before its grid is clicked.
        bar->SetActiveTab(1);
        CListPresetedBkgndShapesWnd* grid = bar->GetBackgroundShapeBar()->GetShapesGrid();
        QCOMPARE(grid->GetCount(), 15);
        QCOMPARE(grid->GetSelected(), 0);
        ClickCell(grid, 2);
        QCOMPARE(m_pFixture->Doc().GetBackgroundOutline()->GetType(), 2);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Shape Style"));
        m_pFixture->Doc().OnEditUndo();
        QCOMPARE(m_pFixture->Doc().GetBackgroundOutline()->GetType(), 0);
        QCOMPARE(grid->GetSelected(), 0);
    }

private:
    std::unique_ptr<CPropertiesFixture> m_pFixture;
};

VANTORA_QTEST(GalleryPicksTest)
#include "GalleryPicksTest.moc"
