// The General tabs and the size pages beyond single edits: the name typed letter by letter,
// positions that carry the points along, Keep Ratio on every size page, the shapes picked from the
// galleries, and values the object cannot take.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/object/PropertyMath.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"
#include "model/outline/SymbolPathGear.h"
#include "model/text/TextContent.h"
#include "properties/DimensionPage.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/GearDimensionPage.h"
#include "properties/GeneralPolygonPropertiesDlgBar.h"
#include "properties/LinePropPage.h"
#include "properties/ObjShapeDlgBar.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

CPathGear* OutlineOf(const CObjItem* item) {
    return item->GetObject()->GetContent()->GetPathGear();
}

// Null when the outline is of another kind, which SidesOf relies on to go on to images and then to
// plain scales.
CShapePathGear* BoxOf(const CObjItem* item) {
    return dynamic_cast<CShapePathGear*>(OutlineOf(item));
}

// The sides as the size page shows them: the box in pixels, the image's pixels scaled, the
// scale of anything else in percent.
std::pair<int, int> SidesOf(const CObjItem* item) {
    const CElementBase* element = item->GetObject()->GetContent();
    // The cast cuts the fraction, so a width left at 58.97 would read 58 and fail against an edit
    // showing 59. The box must hold the rounded side.
    if (const CShapePathGear* box = BoxOf(item))
        return {int(box->m_dWidth), int(box->m_dHeight)};
    if (const auto* image = dynamic_cast<const CImageElement*>(element)) {
        const BITMAPINFOHEADER* pixels = image->GetImage();
        // A bitmap header may carry a negative height for rows stored top down, so the height is
        // taken without its sign.
        return {PropertyMath::RoundToInt(pixels->biWidth * element->m_dScaleX),
                PropertyMath::RoundToInt(std::abs(pixels->biHeight) * element->m_dScaleY)};
    }
    return {PropertyMath::RoundToInt(element->m_dScaleX * 100),
            PropertyMath::RoundToInt(element->m_dScaleY * 100)};
}

CObjItem* NewLine(SDoublePoint start, SDoublePoint end) {
    auto* line = new CLinePathGear;
    line->Start() = start;
    line->End() = end;
    return NewShapeItem(line, 2);
}

} // namespace

// Types into the pages' edits or sends the galleries' messages, then compares three things that
// must agree: the object, the fields reloaded from it, and the undo list. Tests find the controls
// through the fixture by id, and many count undo steps to prove that a refused or empty change
// leaves none.
class GeneralBarsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row, so every run starts with its own
    // document and an undo count of 0.
    void init() { m_pFixture = std::make_unique<CPropertiesFixture>(); }
    void cleanup() { m_pFixture.reset(); }

    void nameIsUndoneLetterByLetter() {
        CObjItem* item = m_pFixture->AddAndSelect(NewPresetItem(0, 0, 0, 40, 40));
        item->GetObject()->m_strName = "Box";
        // The name was set behind the bar's back, so the item is selected again to make the bar
        // load it.
        m_pFixture->Select(item);
        auto* name = m_pFixture->Control<QLineEdit>(1090);
        QCOMPARE(name->text(), QStringLiteral("Box"));
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 0); // loading is no edit
        name->setFocus();
        // Puts the cursor at the end with nothing selected, so the letters are added to "Box"
        // instead of replacing it.
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("es"));
        QCOMPARE(item->GetObject()->m_strName, std::string("Boxes"));
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Object's Name"));
        m_pFixture->Doc().OnEditUndo();
        // One undo takes back one letter, so typing "es" made two steps, not one for the whole
        // word.
        QCOMPARE(item->GetObject()->m_strName, std::string("Boxe"));
        m_pFixture->Doc().OnEditUndo();
        QCOMPARE(item->GetObject()->m_strName, std::string("Box"));
        QCOMPARE(name->text(), QStringLiteral("Box"));
    }

    void nameStopsAt48Characters() {
        CObjItem* item = m_pFixture->AddAndSelect(NewPresetItem(0, 0, 0, 40, 40));
        auto* name = m_pFixture->Control<QLineEdit>(1090);
        name->setFocus();
        // Fifty keys go in, and the last two change neither the name nor the undo count, which
        // stops at 48.
        QTest::keyClicks(name, QString(50, u'n'));
        QCOMPARE(item->GetObject()->m_strName, std::string(48, 'n'));
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 48);

        // A longer name from a file is shown cut, and showing it changes nothing.
        CObjItem* other = m_pFixture->AddAndSelect(NewPresetItem(0, 0, 0, 40, 40));
        other->GetObject()->m_strName = std::string(60, 'x');
        m_pFixture->Select(other);
        QCOMPARE(name->text().size(), 48);
        QCOMPARE(other->GetObject()->m_strName, std::string(60, 'x'));
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 48);
    }

    void lineMovedByXShowsItsNewPoints() {
        CObjItem* item = m_pFixture->AddAndSelect(NewLine({10, 10}, {60, 30}));
        // The item's left edge is read, not assumed to be the start point's 10. Only the
        // difference of 25 matters, and it moves both ends: 10 to 35 and 60 to 85.
        const int x = item->m_nX;
        TypeValue(m_pFixture->Edit(1020), QString::number(x + 25));
        auto* line = static_cast<CLinePathGear*>(OutlineOf(item));
        QCOMPARE(line->Start(), (SDoublePoint{35, 10}));
        QCOMPARE(line->End(), (SDoublePoint{85, 30}));
        // The point fields must follow a change typed into the position field, or the next edit
        // there would start from old values.
        QCOMPARE(m_pFixture->Edit(CLinePropPage::IDC_START_X)->GetPos(), 35);
        QCOMPARE(m_pFixture->Edit(CLinePropPage::IDC_END_X)->GetPos(), 85);
    }

    void pointBeyondWhatAFileHoldsIsRefused() {
        CObjItem* item = m_pFixture->AddAndSelect(NewLine({10, 10}, {60, 30}));
        // A refused value leaves four traces to check: the point stays at 60, the field goes back
        // to 60, no undo step is made, and one message is shown.
        TypeValue(m_pFixture->Edit(CLinePropPage::IDC_END_X), QStringLiteral("40000"));
        QCOMPARE(static_cast<CLinePathGear*>(OutlineOf(item))->End().x, 60.0);
        QCOMPARE(m_pFixture->Edit(CLinePropPage::IDC_END_X)->GetPos(), 60);
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 0);
        QCOMPARE(m_pFixture->Messages().size(), size_t(1));
    }

    // Each row gives a start size, the typed steps and what the opposite edit must show after each
    // one; the two lists must have the same number of entries. The image and text rows also show
    // that the rule holds for sides kept as scales.
    void keepRatioKeepsTheProportion_data() {
        QTest::addColumn<QString>("kind"); // the size page: star or box, image, text
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("typed"); // w or h and the value, one step after another
        QTest::addColumn<QString>("other"); // what the other edit shows after each step
        // Several steps in a row show that rounding does not build up: a square must still be
        // square after the fourth.
        QTest::newRow("star stays square") << "star" << 50.0 << 50.0 << "w58 w60 w77 w100"
                                           << "58 60 77 100";
        QTest::newRow("box, width 150") << "box" << 100.0 << 50.0 << "w150"
                                        << "75";
        QTest::newRow("box, width 1800") << "box" << 100.0 << 50.0 << "w1800"
                                         << "900";
        // The proportion asks for a height of 4000, which is held at 2000, so the ratio gives way
        // to the limit.
        QTest::newRow("box, width 2000 held") << "box" << 10.0 << 20.0 << "w2000"
                                              << "2000";
        // 60 * 57 / 58 = 58.97, which must show as 59 and not be cut to 58.
        QTest::newRow("box, height to the nearest") << "box" << 60.0 << 58.0 << "h57"
                                                    << "59";
        QTest::newRow("image stays square") << "image" << 50.0 << 50.0 << "w58 w60 w77 w100"
                                            << "58 60 77 100";
        // 30 * 33 / 20 = 49.5 goes up to 50. Going back to width 30 must give 20 again, so the
        // rounded step has not spoiled the proportion.
        QTest::newRow("image, to the nearest and back") << "image" << 30.0 << 20.0 << "h33 w30"
                                                        << "50 20";
        // Text has no size of its own in this test: the zeros are not used, and both edits show
        // percentages that stay equal.
        QTest::newRow("text percentages") << "text" << 0.0 << 0.0 << "w58 h120"
                                          << "58 120";
    }
    void keepRatioKeepsTheProportion() {
        QFETCH(QString, kind);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QString, typed);
        QFETCH(QString, other);
        CObjItem* item = kind == "image"  ? NewImageItem(int(width), int(height), 0, 0)
                         : kind == "text" ? NewShapeItem(new CTextContent)
                                          : NewPresetItem(kind == "star" ? PathGearType::Stars
                                                                         : PathGearType::Rectangle,
                                                          0, 0, width, height);
        m_pFixture->AddAndSelect(item);
        // The rows only mean something with Keep Ratio on, so the starting state is checked
        // instead of set.
        QVERIFY(m_pFixture->Control<QCheckBox>(CDimensionPage::IDC_KEEP_RATIO)->isChecked());
        const QStringList steps = typed.split(u' ');
        const QStringList others = other.split(u' ');
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const bool wide = steps[i].startsWith(u'w');
            const int value = steps[i].mid(1).toInt();
            TypeValue(
                m_pFixture->Edit(wide ? CDimensionPage::IDC_WIDTH : CDimensionPage::IDC_HEIGHT),
                QString::number(value));
            const int shown = others[i].toInt();
            // Puts the typed and the expected value on their sides: "h33" with "50" gives w = 50
            // and h = 33.
            const int w = wide ? value : shown, h = wide ? shown : value;
            QCOMPARE(m_pFixture->Edit(CDimensionPage::IDC_WIDTH)->GetPos(), w);
            QCOMPARE(m_pFixture->Edit(CDimensionPage::IDC_HEIGHT)->GetPos(), h);
            // The object takes both sides in one step.
            QCOMPARE(SidesOf(item), (std::pair<int, int>{w, h}));
            // Two sides change but only one undo step is added, so a single undo takes back both.
            QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), int(i + 1));
        }
    }

    void keepRatioOfAFlatSideKeepsTheOtherEdit() {
        // A stroked rectangle 0 pixels wide still renders; it has no proportion to keep.
        CShapePathGear* outline = CreateShapePathGear(PathGearType::Rectangle, 0, 50);
        CObjItem* item = m_pFixture->AddAndSelect(NewShapeItem(outline, 4));
        // Rendering first proves that the flat rectangle is a usable object before its height is
        // edited.
        QVERIFY(item->GetObject()->GetBitmap());
        TypeValue(m_pFixture->Edit(CDimensionPage::IDC_HEIGHT), QStringLiteral("80"));
        QCOMPARE(BoxOf(item)->m_dHeight, 80.0);
        // The width edit shows 1 although the box was made 0 wide, so this field cannot be read as
        // the object's width.
        QCOMPARE(m_pFixture->Edit(CDimensionPage::IDC_WIDTH)->GetPos(), 1);
        // A proportion taken over the zero side would give infinity or NaN, and this catches
        // either one reaching the outline.
        QVERIFY(std::isfinite(BoxOf(item)->m_dWidth));
    }

    void keepRatioClickIsNoStep() {
        CObjItem* item = m_pFixture->AddAndSelect(NewPresetItem(0, 0, 0, 40, 40));
        auto* keep = m_pFixture->Control<QCheckBox>(CDimensionPage::IDC_KEEP_RATIO);
        QTest::mouseClick(keep, Qt::LeftButton);
        // The choice is stored in the object at once, yet it neither enters the undo list nor
        // marks the document as modified.
        QCOMPARE(item->GetObject()->m_nKeepRatio, 0);
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 0);
        QVERIFY(!m_pFixture->Doc().IsModified());
    }

    void pickedShapeKeepsTheBox() {
        CObjItem* item = m_pFixture->AddAndSelect(NewPresetItem(0, 20, 10, 100, 50));
        CFixedShapeGeneralPropertiesBar* bar = m_pFixture->Bar()->GetFixedShapeGeneralBar();
        // The message returns 0 when the picked shape is the one already there, and no undo step
        // is made. It returns 1 when the outline was changed.
        QCOMPARE(SendToWidget(bar, WM_PRESET_SHAPE_PICKED, 0, PathGearType::Rectangle), 0);
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 0);

        QCOMPARE(SendToWidget(bar, WM_PRESET_SHAPE_PICKED, 0, PathGearType::RoundRect), 1);
        QCOMPARE(OutlineOf(item)->GetType(), PathGearType::RoundRect);
        QCOMPARE(BoxOf(item)->m_dWidth, 100.0);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Shape Style"));
        // The page of the new outline is shown.
        QCOMPARE(bar->GetCurrentPage()->PageClass(), EDimensionPage::RoundRectDimension);

        const int symbol = PathGearType::FirstSymbol + 40;
        // Symbol outlines come from a font that a machine may lack. The skip ends the test here,
        // after the RoundRect checks have run.
        if (CSymbolPathGear(symbol).IsEmpty())
            QSKIP("no symbol font");
        QCOMPARE(SendToWidget(bar, WM_PRESET_SHAPE_PICKED, 0, symbol), 1);
        QCOMPARE(OutlineOf(item)->GetType(), symbol);
        // The symbol is measured by its displayed bounds, left, top, right and bottom. They must
        // still span 100 by 50, within a small tolerance for floating point.
        double box[4];
        static_cast<CShapeElement*>(item->GetObject()->GetContent())->GetDisplayBounds(box);
        QVERIFY(std::abs(box[2] - box[0] - 100) < 1e-6);
        QVERIFY(std::abs(box[3] - box[1] - 50) < 1e-6);
        m_pFixture->Doc().OnEditUndo();
        // The undo goes back one pick, to the RoundRect, and not to the first rectangle.
        QCOMPARE(OutlineOf(item)->GetType(), PathGearType::RoundRect);
    }

    // Every whole percent typed into the Gear's sizes is what the object holds and the field
    // shows, also where the fraction times 100 falls just under it in binary (29, 58).
    void gearPercentsShowAsTyped() {
        CObjItem* item = m_pFixture->AddAndSelect(NewPresetItem(PathGearType::Gear, 0, 0, 80, 80));
        const auto* gear = dynamic_cast<const CGearPathGear*>(OutlineOf(item));
        QVERIFY(gear);
        // These pointers lead into the gear found above and are read after every edit, so the test
        // needs the edits to change that gear in place. An edit that replaced it would leave them
        // dangling.
        const std::pair<int, const double*> fields[] = {
            {CGearDimensionPage::IDC_INNER_SIZE, &gear->m_dInnerSize},
            {CGearDimensionPage::IDC_HOLE_SIZE, &gear->m_dHoleSize}};
        for (auto [id, held] : fields) {
            for (int typed = 0; typed <= 100; ++typed) {
                CQelDigitalEdit* edit = m_pFixture->Edit(id);
                TypeValue(edit, QString::number(typed));
                QCOMPARE(*held, typed * 0.01);
                // 0.29 * 100 is 28.999999999999996 in binary, so a field that simply cut the
                // fraction would show 28.
                QCOMPARE(m_pFixture->Edit(id)->GetPos(), typed);
            }
        }
    }

    void backgroundShapeFromTheGrid() {
        CEditPropertiesBar* bar = m_pFixture->Bar();
        bar->SetActiveTab(1);
        CObjShapeDlgBar* shape = bar->GetBackgroundShapeBar();
        CVantoraDoc& doc = m_pFixture->Doc();
        // Only the grid's reports count.
        QCOMPARE(SendToWidget(shape, WM_PRESET_SHAPE_PICKED, 1234, 1), 0);
        QCOMPARE(SendToWidget(shape, WM_PRESET_SHAPE_PICKED, 1101, 0), 0); // what it is
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 0);

        QCOMPARE(SendToWidget(shape, WM_PRESET_SHAPE_PICKED, 1101, 1), 1);
        const auto* round = dynamic_cast<const CRoundRectPathGear*>(doc.GetBackgroundOutline());
        QVERIFY(round);
        // A freshly picked rounded rectangle starts with a roundness of 20, which the edit to 35
        // then has to change.
        QCOMPARE(round->m_dRoundness, 20.0);
        QVERIFY(shape->GetRoundnessEdit()->isEnabled());
        TypeValue(shape->GetRoundnessEdit(), QStringLiteral("35"));
        // The outline is fetched again instead of read through round, so the check does not depend
        // on the edit keeping the same object.
        QCOMPARE(static_cast<const CRoundRectPathGear*>(doc.GetBackgroundOutline())->m_dRoundness,
                 35.0);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Roundness"));

        QCOMPARE(SendToWidget(shape, WM_PRESET_SHAPE_PICKED, 1101, 2), 1);
        // Outline 2 has no roundness to edit, so the field must be switched off with the pick and
        // back on with the undo.
        QVERIFY(!shape->GetRoundnessEdit()->isEnabled());
        QCOMPARE(doc.GetBackgroundOutline()->m_dWidth, 468.0);
        // The change and the reload after it must leave the user on the tab where the pick was
        // made.
        QCOMPARE(bar->GetActiveTab(), 1);
        doc.OnEditUndo();
        QVERIFY(shape->GetRoundnessEdit()->isEnabled());
        // Undoing the pick brings back the outline as it was, with the typed 35 and not the
        // starting 20.
        QCOMPARE(shape->GetRoundnessEdit()->GetPos(), 35);
    }

private:
    std::unique_ptr<CPropertiesFixture> m_pFixture;
};

VANTORA_QTEST(GeneralBarsTest)
#include "GeneralBarsTest.moc"
