// The tabs of the properties bar follow the kind of the edited object; the General tabs show
// the page that fits its outline, loaded from it.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/SymbolPathGear.h"
#include "model/text/TextContent.h"
#include "properties/DimensionPage.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/GeneralPolygonPropertiesDlgBar.h"
#include "properties/LinePropPage.h"
#include "properties/SymbolDimensionPage.h"

#include <QCheckBox>
#include <QPointer>
#include <QTabBar>

namespace {

// The numbers are x and y in turn, so six of them make three points. An odd last number would be
// dropped by the division.
CObjItem* NewPolygonItem(std::initializer_list<double> xy) {
    auto* polygon = new CPolygonPathGear;
    polygon->SetPoints(std::data(xy), int(xy.size() / 2));
    return NewShapeItem(polygon);
}

// The curve class fixes how many points there are: the callers give two for a line and four for a
// cubic. std::copy checks no bounds, so the list must not be longer than m_points.
template <class Curve> CObjItem* NewCurveItem(std::initializer_list<SDoublePoint> points) {
    auto* curve = new Curve;
    std::copy(points.begin(), points.end(), curve->m_points.begin());
    return NewShapeItem(curve, 2);
}

// An object of the kind the test rows name.
CObjItem* NewItemOfKind(const QString& kind) {
    // The strings are the ones used in the table and in the tests below, so a new kind needs a
    // branch here as well as a row there.
    if (kind == "rectangle")
        return NewPresetItem(PathGearType::Rectangle, 10, 10, 100, 50);
    if (kind == "gear")
        return NewPresetItem(PathGearType::Gear, 10, 10, 80, 80);
    if (kind == "symbol")
        return NewShapeItem(new CSymbolPathGear(PathGearType::FirstSymbol + 40));
    // The same class as the symbol above with a different type number. The table expects five tabs
    // for that one and none for this, so the class alone does not decide the tabs.
    if (kind == "type 1023")
        return NewShapeItem(new CSymbolPathGear(PathGearType::FirstSymbol));
    if (kind == "polygon")
        return NewPolygonItem({0, 0, 40, 0, 20, 30});
    if (kind == "line")
        return NewCurveItem<CLinePathGear>({{0, 0}, {50, 20}});
    if (kind == "cubic")
        return NewCurveItem<CCurve4PathGear>({{0, 0}, {50, 20}, {10, 40}, {30, 0}});
    if (kind == "text")
        return NewShapeItem(new CTextContent);
    if (kind == "image")
        return NewImageItem(30, 20, 5, 5);
    if (kind == "no content") {
        // An object without content has no outline to judge by, which is the case the bar has to
        // answer with no tabs.
        auto* item = new CObjItem;
        item->SetObject(new CDibObject);
        return item;
    }
    return nullptr;
}

// Clicks the middle of the tab's rectangle on the tab bar, as a user would, so the bar's own
// handling of a tab change runs. The index counts from 0.
void ClickTab(CEditPropertiesBar* bar, int index) {
    QTabBar* tabs = bar->GetTabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

} // namespace

// Each test works through a fixture that holds the bar. Items are added and selected through it,
// and the tests then look at the tabs, the pages and the edits that the selection brought up.
class TabSetTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pFixture = std::make_unique<CPropertiesFixture>(); }
    void cleanup() { m_pFixture.reset(); }

    // The last column is the object name of the first tab's page. Rectangle, gear and symbol share
    // 1096; polygon, line, cubic, text and image share 1035. Zero leaves the check out, for the
    // banner and for the rows without tabs.
    void tabsFollowTheObjectKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("general");
        const QStringList shape{"General", "Fill", "Stroke", "Bevel/Texture", "Shadow"};
        QTest::newRow("banner") << ""
                                << QStringList{"Size", "Background Shape", "Fill", "Stroke",
                                               "Bevel/Texture"}
                                << 0;
        QTest::newRow("preset shape") << "rectangle" << shape << 1096;
        QTest::newRow("gear") << "gear" << shape << 1096;
        QTest::newRow("symbol") << "symbol" << shape << 1096;
        QTest::newRow("polygon") << "polygon" << shape << 1035;
        // A line or cubic has no area, so its row has no Fill tab; the image row has neither Fill
        // nor Stroke.
        QTest::newRow("line") << "line"
                              << QStringList{"General", "Stroke", "Bevel/Texture", "Shadow"}
                              << 1035;
        QTest::newRow("cubic curve")
            << "cubic" << QStringList{"General", "Stroke", "Bevel/Texture", "Shadow"} << 1035;
        QTest::newRow("text") << "text" << QStringList{"General", "Text",          "Fill",
                                                       "Stroke",  "Bevel/Texture", "Shadow"}
                              << 1035;
        QTest::newRow("image") << "image" << QStringList{"General", "Bevel/Texture", "Shadow"}
                               << 1035;
        QTest::newRow("outline type 1023") << "type 1023" << QStringList{} << 0;
        QTest::newRow("no content") << "no content" << QStringList{} << 0;
    }
    void tabsFollowTheObjectKind() {
        QFETCH(QString, kind);
        QFETCH(QStringList, tabs);
        QFETCH(int, general);
        // An empty kind adds nothing and leaves the new fixture as it is, which is the banner case
        // with a null current item.
        CObjItem* item = kind.isEmpty() ? nullptr : m_pFixture->AddAndSelect(NewItemOfKind(kind));
        CEditPropertiesBar* bar = m_pFixture->Bar();
        QCOMPARE(m_pFixture->TabLabels(), tabs);
        QCOMPARE(g_pCurrentObjItem, item);
        // Zero also keeps the test from asking for the first tab where the bar has none.
        if (general)
            QCOMPARE(bar->GetTabBar(0)->objectName(), QString::number(general));
        if (!tabs.isEmpty())
            QCOMPARE(bar->GetActiveTab(), 0);
    }

    // Tells a reload from a rebuild: the active index and the address of the stroke page have to
    // stay the same while the data on the pages changes.
    void sameKindKeepsTheActiveTabAndReloads() {
        CObjItem* first = m_pFixture->AddAndSelect(NewPresetItem(0, 10, 10, 100, 50));
        CEditPropertiesBar* bar = m_pFixture->Bar();
        // Index 2 is Stroke in the tabs of a shape. A tab other than the first is needed, as a
        // rebuild puts index 0 in front and would otherwise go unseen.
        ClickTab(bar, 2);
        QCOMPARE(bar->GetActiveTab(), 2);
        const QWidget* stroke = bar->GetTabBar(2);

        CObjItem* second = m_pFixture->AddAndSelect(NewPresetItem(2, 200, 30, 60, 40));
        QCOMPARE(bar->GetActiveTab(), 2);
        QCOMPARE(bar->GetTabBar(2), stroke);
        QCOMPARE(g_pCurrentObjItem, second);
        // The General page is hidden behind Stroke at this point, yet its X edit already shows the
        // second item: a selection loads pages that are not in front too.
        QCOMPARE(bar->GetFixedShapeGeneralBar()->GetXEdit()->GetPos(), second->m_nX);
        QVERIFY(first != second);

        // Another kind rebuilds the tabs and shows General.
        m_pFixture->AddAndSelect(NewItemOfKind("polygon"));
        QCOMPARE(bar->GetActiveTab(), 0);
        QCOMPARE(bar->GetTabBar(0), bar->GetPolygonGeneralBar());
        // Back to the banner: its own tabs, the first one in front.
        m_pFixture->Select(nullptr);
        QCOMPARE(m_pFixture->TabLabels().value(0), QStringLiteral("Size"));
        QCOMPARE(bar->GetActiveTab(), 0);
        QVERIFY(g_pCurrentObjItem == nullptr);
    }

    // A page is kept while the next object needs the same page class and replaced when it needs
    // another. The tests compare addresses for the first case and watch the old page being deleted
    // for the second.
    void pagesAreKeptForTheirOwnClassOnly() {
        CEditPropertiesBar* bar = m_pFixture->Bar();
        m_pFixture->AddAndSelect(NewPresetItem(0, 10, 10, 100, 50));
        // A QPointer turns null when its widget is destroyed, so the deletion can be checked later
        // without touching freed memory.
        QPointer<COutlinePage> page = bar->GetFixedShapeGeneralBar()->GetCurrentPage();
        QVERIFY(page);
        QCOMPARE(page->PageClass(), EDimensionPage::Dimension);

        m_pFixture->AddAndSelect(NewPresetItem(7, 10, 10, 30, 30)); // another plain page shape
        QCOMPARE(bar->GetFixedShapeGeneralBar()->GetCurrentPage(), page.data());

        m_pFixture->AddAndSelect(NewPresetItem(1, 10, 10, 30, 30)); // Round Rectangle
        // A widget given to deleteLater lives until its DeferredDelete event is handled. Sending
        // those events now makes the deletion visible to the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        QCOMPARE(bar->GetFixedShapeGeneralBar()->GetCurrentPage()->PageClass(),
                 EDimensionPage::RoundRectDimension);

        // Polygons and texts share the percentage page; lines and curves get their point pages.
        m_pFixture->AddAndSelect(NewItemOfKind("polygon"));
        // The polygon and the text have different tabs but the same page class, so the page
        // outlives the rebuild of the tabs between them.
        QPointer<COutlinePage> percent = bar->GetPolygonGeneralBar()->GetCurrentPage();
        QCOMPARE(percent->PageClass(), EDimensionPage::SymbolDimension);
        m_pFixture->AddAndSelect(NewItemOfKind("text"));
        QCOMPARE(bar->GetPolygonGeneralBar()->GetCurrentPage(), percent.data());
        // Each entry needs a class other than the one before it, starting after the percentage
        // page, so every pass replaces the page.
        const std::pair<const char*, EDimensionPage> curves[] = {
            {"line", EDimensionPage::LineProp},
            {"cubic", EDimensionPage::Curve4Prop},
            {"image", EDimensionPage::ImageDimension}};
        for (auto [kind, pageClass] : curves) {
            m_pFixture->AddAndSelect(NewItemOfKind(kind));
            QCOMPARE(bar->GetPolygonGeneralBar()->GetCurrentPage()->PageClass(), pageClass);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(percent.isNull());
    }

    // Stored values are fractions and the edits show whole numbers. The inputs lie on or near a
    // half, where cutting, rounding and rounding of negative numbers give different results.
    void pagesShowTheOutlineAsTheyRoundIt() {
        auto* gearItem = NewPresetItem(PathGearType::Gear, 0, 0, 80, 80);
        auto* starItem = NewPresetItem(PathGearType::Stars, 0, 0, 80, 80);
        for (CObjItem* item : {gearItem, starItem}) {
            // The cast is unchecked and holds because both presets are made with a radial outline;
            // an item with another outline must not be added to this list.
            auto* radial =
                static_cast<CRadialShapePathGear*>(item->GetObject()->GetContent()->GetPathGear());
            // 0.625 is 62.5 percent, which the gear page shows as 62 and the star page as 63.
            radial->m_dInnerSize = 0.625;
            // 359.6 rounds to 360, a full turn, so the edit shows 0.
            item->GetObject()->GetContent()->m_dRotation = 359.6;
        }
        m_pFixture->AddAndSelect(gearItem);
        QCOMPARE(m_pFixture->Edit(1153)->GetPos(), 62); // the gear page cuts
        QCOMPARE(m_pFixture->Edit(CDimensionPage::IDC_ROTATE)->GetPos(), 0);
        m_pFixture->AddAndSelect(starItem);
        QCOMPARE(m_pFixture->Edit(1153)->GetPos(), 63); // the star page rounds

        // Halves go up and not away from zero: 10.5 gives 11, but -10.5 gives -10. The 10.4 goes
        // down to 10.
        m_pFixture->AddAndSelect(NewCurveItem<CLinePathGear>({{10.5, -10.5}, {10.4, 60}}));
        QCOMPARE(m_pFixture->Edit(CLinePropPage::IDC_START_X)->GetPos(), 11);
        QCOMPARE(m_pFixture->Edit(CLinePropPage::IDC_START_Y)->GetPos(), -10);
        QCOMPARE(m_pFixture->Edit(CLinePropPage::IDC_END_X)->GetPos(), 10);
        // A straight line has no control point, so its page does not have that edit at all.
        QVERIFY(m_pFixture->Edit(CLinePropPage::IDC_CONTROL_X) == nullptr);
    }

    void percentagePageLimitsGiveOneTo2000Pixels() {
        // A polygon 48 pixels wide and 100 high at its natural size.
        CObjItem* item = m_pFixture->AddAndSelect(NewPolygonItem({0, 0, 48, 0, 24, 100}));
        CQelDigitalEdit* width = m_pFixture->Edit(CDimensionPage::IDC_WIDTH);
        CQelDigitalEdit* height = m_pFixture->Edit(CDimensionPage::IDC_HEIGHT);
        // One pixel of 48 is 2.08 percent, rounded up to 3 so that the result is not below a
        // pixel. 2000 pixels are 4166.67 percent, rounded down to 4166 so that it does not pass
        // 2000.
        QCOMPARE(width->GetMinimum(), 3);
        QCOMPARE(width->GetMaximum(), 4166);
        QCOMPARE(width->GetPos(), 100);
        // At a natural height of 100 pixels one percent is one pixel, so the limits are exactly 1
        // and 2000.
        QCOMPARE(height->GetMinimum(), 1);
        QCOMPARE(height->GetMaximum(), 2000);
        QVERIFY(width->isEnabled() && height->isEnabled());
        QVERIFY(item);

        // A flat polygon has no height to scale: that edit is disabled.
        m_pFixture->AddAndSelect(NewPolygonItem({0, 0, 48, 0, 24, 0.5}));
        QVERIFY(m_pFixture->Edit(CDimensionPage::IDC_WIDTH)->isEnabled());
        QVERIFY(!m_pFixture->Edit(CDimensionPage::IDC_HEIGHT)->isEnabled());
    }

private:
    std::unique_ptr<CPropertiesFixture> m_pFixture;
};

VANTORA_QTEST(TabSetTest)
#include "TabSetTest.moc"
