// Every edit of the General tabs, the size pages and the point pages, made through its control
// with real keys: one undoable step that Undo, Redo and Undo again take back and forth, each
// time leaving the object's image a fresh render at its render origin and the control showing
// the object's value.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"

#include <cstring>

namespace {

// The list must not be longer than the curve's own m_points: std::copy overwrites existing points
// and does not add room. The line is given 2 points here and the four-point curve 4.
template <class Curve> CObjItem* NewStrokedItem(std::initializer_list<SDoublePoint> points) {
    auto* curve = new Curve;
    std::copy(points.begin(), points.end(), curve->m_points.begin());
    return NewShapeItem(curve, 3);
}

// Builds the object a data row names. A name none of the branches knows ends at the last return
// and gives the four-point curve, so a new kind needs its own branch above it.
CObjItem* NewObject(const QString& kind) {
    if (kind == "rectangle")
        return NewPresetItem(PathGearType::Rectangle, 10, 10, 100, 50);
    if (kind == "round rectangle")
        return NewPresetItem(PathGearType::RoundRect, 10, 10, 100, 50);
    if (kind == "star")
        return NewPresetItem(PathGearType::Stars, 10, 10, 100, 100);
    if (kind == "gear")
        return NewPresetItem(PathGearType::Gear, 10, 10, 100, 100);
    if (kind == "polygon") {
        auto* polygon = new CPolygonPathGear;
        // Three x, y pairs: (0, 0), (40, 0) and (20, 30). The count passed with them is 3 points,
        // not 6 numbers.
        const double xy[] = {0, 0, 40, 0, 20, 30};
        polygon->SetPoints(xy, 3);
        return NewShapeItem(polygon);
    }
    if (kind == "image")
        return NewImageItem(30, 20, 5, 5);
    if (kind == "line")
        return NewStrokedItem<CLinePathGear>({{0, 0}, {50, 20}});
    return NewStrokedItem<CCurve4PathGear>({{0, 0}, {50, 20}, {10, 40}, {30, 0}});
}

CElementBase* ElementOf(const CObjItem* item) {
    return item->GetObject()->GetContent();
}

// Reads the value from the model and not from the bar, which gives the test a second source to
// hold the control against. The casts give null for an outline of another class, so a data row
// must pair a field with a kind that has it, such as "hole size" with "gear". Whole numbers widen
// to double so that one column type serves all rows.
double Field(const QString& field, const CObjItem* item) {
    const CElementBase* element = ElementOf(item);
    const CPathGear* outline = element->GetPathGear();
    const auto* box = dynamic_cast<const CShapePathGear*>(outline);
    const auto* radial = dynamic_cast<const CRadialShapePathGear*>(outline);
    const auto* gear = dynamic_cast<const CGearPathGear*>(outline);
    if (field == "x")
        return item->m_nX;
    if (field == "y")
        return item->m_nY;
    if (field == "transparency")
        return item->m_nTransparency;
    if (field == "width")
        return box->m_dWidth;
    if (field == "height")
        return box->m_dHeight;
    if (field == "rotation")
        return element->m_dRotation;
    if (field == "scale x")
        return element->m_dScaleX;
    if (field == "roundness")
        return dynamic_cast<const CRoundShapePathGear*>(outline)->m_dRoundness;
    if (field == "inner size")
        return radial->m_dInnerSize;
    if (field == "sides")
        return radial->m_nSides;
    if (field == "angle")
        return radial->m_nAngle;
    if (field == "hole size")
        return gear->m_dHoleSize;
    if (field == "hole sides")
        return gear->m_nHoleSides;
    if (field == "end x")
        return dynamic_cast<const CLinePathGear*>(outline)->End().x;
    if (field == "control 2 y")
        return dynamic_cast<const CCurve4PathGear*>(outline)->Control2().y;
    // qFatal ends the program, so a misspelt field name in a row stops the run instead of
    // comparing a made-up value.
    qFatal("no field %s", qPrintable(field));
}

// The drawable shows a fresh render of its element, placed at the render origin.
bool Consistent(const CObjItem* item) {
    CElementBase* element = ElementOf(item);
    BITMAPINFOHEADER* fresh = element->Render();
    const BITMAPINFOHEADER* shown = item->GetObject()->GetBitmap();
    // The sizes are compared before the bytes, so memcmp does not run past the end of the smaller
    // bitmap. A null on either side counts as a difference.
    const bool same = fresh && shown && GetDibTotalSize(fresh) == GetDibTotalSize(shown) &&
                      std::memcmp(fresh, shown, GetDibTotalSize(shown)) == 0;
    // An untransformed image element hands back its own image.
    if (!element->OwnsImage(fresh))
        FreeDib(fresh);
    // The return comes after the fresh bitmap is freed, so a mismatch does not leak it.
    if (!same)
        return false;
    POINT origin{};
    // The right picture in the wrong place is still a failure: an undo that restored the outline
    // but left m_nX at its edited value would be caught here.
    element->GetRenderOrigin(&origin);
    return item->m_nX == origin.x && item->m_nY == origin.y;
}

} // namespace

// One test body serves all rows: a row gives the object's kind, the control's id, the text typed,
// the model field with its expected value, and the name of the step. Each row gets a new fixture,
// and the count of 1 after typing also shows that adding the object left no step of its own.
class EditRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pFixture = std::make_unique<CPropertiesFixture>(); }
    void cleanup() { m_pFixture.reset(); }

    void editUndoRedoUndo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("action");
        QTest::newRow("X") << "rectangle" << 1020 << "50"
                           << "x" << 50.0 << "Offset Object";
        QTest::newRow("Y") << "line" << 1022 << "-30"
                           << "y" << -30.0 << "Offset Object";
        QTest::newRow("transparency") << "polygon" << 1018 << "128"
                                      << "transparency" << 128.0 << "Modify Object's Transparency";
        QTest::newRow("width") << "rectangle" << 1493 << "150"
                               << "width" << 150.0 << "Scale Object";
        QTest::newRow("height") << "round rectangle" << 1494 << "80"
                                << "height" << 80.0 << "Scale Object";
        QTest::newRow("rotate") << "rectangle" << 1540 << "90"
                                << "rotation" << 90.0 << "Rotate Object";
        QTest::newRow("round") << "round rectangle" << 1023 << "40"
                               << "roundness" << 40.0 << "Modify Roundness";
        // The control takes whole percent while the model holds a fraction: 40 typed is expected
        // as 0.4.
        QTest::newRow("star inner size") << "star" << 1153 << "40"
                                         << "inner size" << 0.4 << "Modify Inner Size";
        QTest::newRow("star sides") << "star" << 1155 << "3"
                                    << "sides" << 3.0 << "Modify Sides";
        QTest::newRow("star angle") << "star" << 1157 << "90"
                                    << "angle" << 90.0 << "Modify Angle";
        QTest::newRow("gear hole size") << "gear" << 1158 << "50"
                                        << "hole size" << 0.5 << "Modify Hole Size";
        QTest::newRow("gear hole sides") << "gear" << 1160 << "6"
                                         << "hole sides" << 6.0 << "Modify Hole Sides";
        // For a polygon control 1493 is a percentage, so 150 becomes a scale of 1.5. For the
        // rectangle above, the same id sets the width itself.
        QTest::newRow("percentage") << "polygon" << 1493 << "150"
                                    << "scale x" << 1.5 << "Scale Object";
        // The image is made 30 wide, so 60 typed is expected as a scale of 60 / 30 = 2.0.
        QTest::newRow("image width") << "image" << 1493 << "60"
                                     << "scale x" << 2.0 << "Scale Object";
        QTest::newRow("line end x") << "line" << 1527 << "80"
                                    << "end x" << 80.0 << "Modify Point";
        QTest::newRow("cubic control 2 y") << "cubic" << 1538 << "-12"
                                           << "control 2 y" << -12.0 << "Modify Point";
    }
    void editUndoRedoUndo() {
        QFETCH(QString, kind);
        QFETCH(int, control);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, action);
        CObjItem* item = m_pFixture->AddAndSelect(NewObject(kind));
        CVantoraDoc& doc = m_pFixture->Doc();
        QVERIFY(Consistent(item));
        const double before = Field(field, item);
        CQelDigitalEdit* edit = m_pFixture->Edit(control);
        QVERIFY(edit);
        // Kept beside the model value because the two can differ in unit: a star's inner size is a
        // fraction in the model and whole percent in the control.
        const int shown = edit->GetPos();

        TypeValue(edit, typed);
        // QCOMPARE compares doubles with a small tolerance, so a fraction such as 0.4 need not
        // match to the last bit.
        QCOMPARE(Field(field, item), value);
        QVERIFY(Consistent(item));
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 1);
        QVERIFY(doc.IsModified());
        const std::string undo = "Undo " + action.toStdString();
        const std::string redo = "Redo " + action.toStdString();
        QCOMPARE(m_pFixture->UndoText(), undo);

        doc.OnEditUndo();
        QCOMPARE(Field(field, item), before);
        QVERIFY(Consistent(item));
        QCOMPARE(m_pFixture->RedoText(), redo);
        // The control is looked up again, so the check reads the one on show now and does not rely
        // on the earlier pointer.
        QCOMPARE(m_pFixture->Edit(control)->GetPos(), shown);

        doc.OnEditRedo();
        QCOMPARE(Field(field, item), value);
        QVERIFY(Consistent(item));
        QCOMPARE(m_pFixture->UndoText(), undo);
        QCOMPARE(m_pFixture->Edit(control)->GetPos(), typed.toInt());

        // This undo starts from the state that redo made, not from the typed edit, and so shows
        // that a redone step can be undone again.
        doc.OnEditUndo();
        QCOMPARE(Field(field, item), before);
        QVERIFY(Consistent(item));
        // Typing the value the object has adds nothing.
        TypeValue(m_pFixture->Edit(control), QString::number(shown + 1));
        TypeValue(m_pFixture->Edit(control), QString::number(shown));
        // The undone edit no longer counts, and the two values typed since are both real changes:
        // a field showing 10 goes to 11 and back to 10, which makes 2 steps.
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 2);
    }

private:
    std::unique_ptr<CPropertiesFixture> m_pFixture;
};

VANTORA_QTEST(EditRoundTripTest)
#include "EditRoundTripTest.moc"
