// The dimension, line and curve pages' commands: size, scale, rotation, shape parameters and
// points. Undo puts the object back where its render places it.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/DimensionCmds.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PlainShapes.h"

#include <sstream>

namespace {

// Called without arguments, each instance of this template has the plain signature that the case
// tables take as a factory, so a row only names the outline class. The box starts at 10, 10 and is
// 40 by 30 for each outline.
template <class Gear> CObjItem* ShapeItemOf() {
    return NewPlacedItem(NewShape(Boxed(new Gear, 10, 10, 40, 30)));
}

// The bitmap is released into the element, so the element owns it from here on. The item is given
// the image kind to match its content, where the shape items go without that argument.
CObjItem* PictureItem() {
    return NewPlacedItem(NewImageElement(Filled32(6, 4, 0xFF336699).release(), 3, 2),
                         CDibObject::kImage);
}

// The points are copied over the gear's fixed array with no bounds check, so a caller must not
// pass more points than the outline has. The outline is drawn by a stroke of width 3 with the fill
// off.
template <class Gear> CObjItem* Stroked(std::initializer_list<SDoublePoint> points) {
    auto* gear = new Gear;
    std::copy(points.begin(), points.end(), gear->m_points.begin());
    CShapeElement* element = NewShape(gear);
    element->m_bFilled = 0;
    element->m_dStrokeWidth = 3;
    return NewPlacedItem(element);
}

CObjItem* Curve4() {
    return Stroked<CCurve4PathGear>({{2, 2}, {40, 4}, {10, 30}, {30, 25}});
}

// Turns what the dimension commands can change into one line of text, so that two states compare
// as strings. The casts are separate tests, not a chain, so an outline that matches several types
// gets several sections. Numbers are streamed with the default six significant digits, so a
// smaller difference does not show.
std::string Geometry(const CObjItem& item) {
    const CElementBase* element = item.GetObject()->GetContent();
    double b[4];
    element->GetPathGear()->GetBounds(b);
    std::ostringstream s;
    s << "box " << b[0] << "," << b[1] << "," << b[2] << "," << b[3] << " scale "
      << element->m_dScaleX << "," << element->m_dScaleY << " rotation " << element->m_dRotation;
    if (auto* radial = dynamic_cast<const CRadialShapePathGear*>(element->GetPathGear()))
        s << " sides " << radial->m_nSides << " inner " << radial->m_dInnerSize << " angle "
          << radial->m_nAngle;
    if (auto* gear = dynamic_cast<const CGearPathGear*>(element->GetPathGear()))
        s << " hole " << gear->m_nHoleSides << " " << gear->m_dHoleSize;
    if (auto* round = dynamic_cast<const CRoundShapePathGear*>(element->GetPathGear()))
        s << " round " << round->m_dRoundness;
    return s.str();
}

// N must be the outline's own number of points: for any other outline the cast gives null, and the
// result is used at once.
template <int N> std::string PointsOf(const CObjItem& item) {
    auto* gear =
        dynamic_cast<const TPointPathGear<N>*>(item.GetObject()->GetContent()->GetPathGear());
    std::ostringstream s;
    for (const SDoublePoint& p : gear->m_points)
        s << p.x << "," << p.y << " ";
    return s.str();
}

} // namespace

class DimensionCmdsTest : public PropertyCmdFixture {};

// A row holds a trace name, a factory, the edit, the text snapshot and the command's name without
// its Undo or Redo prefix. The new value has to differ from what the factory sets, since an edit
// to the present value makes no step.
TEST_F(DimensionCmdsTest, EachCommandUndoesAndRedoes) {
    const SPropertyCase cases[] = {
        {"image scale", PictureItem, Edit<CScaleObjCmd>({2.5, 1.5}), Geometry, "Scale Object"},
        {"shape size", ShapeItemOf<CEllipsePathGear>, Edit<CScaleShapeObjCmd>({25, 50}), Geometry,
         "Scale Object"},
        {"rotation", ShapeItemOf<CRectanglePathGear>, Edit<CRotateObjCmd>(30.0), Geometry,
         "Rotate Object"},
        {"sides", ShapeItemOf<CStarsPathGear>, Edit<CModifySidesCmd>(5), Geometry, "Modify Sides"},
        {"gear sides", ShapeItemOf<CGearPathGear>, Edit<CModifySidesCmd>(8), Geometry,
         "Modify Sides"},
        {"hole sides", ShapeItemOf<CGearPathGear>, Edit<CModifyHoleSidesCmd>(4), Geometry,
         "Modify Hole Sides"},
        {"inner size", ShapeItemOf<CBrustPathGear>, Edit<CModifyInnerSizeCmd>(0.3), Geometry,
         "Modify Inner Size"},
        {"hole size", ShapeItemOf<CGearPathGear>, Edit<CModifyGearHoleSizeCmd>(0.5), Geometry,
         "Modify Hole Size"},
        {"star angle", ShapeItemOf<CStarsPathGear>, Edit<CModifyStarAngleCmd>(90), Geometry,
         "Modify Angle"},
        {"roundness", ShapeItemOf<CRoundRectPathGear>, Edit<CModifyRoundnessCmd>(45.0), Geometry,
         "Modify Roundness"},
    };
    for (const SPropertyCase& c : cases)
        RunCase(c);
}

// The line and the quadratic curve are sampled with one coordinate each, while the cubic curve
// gets a row for each coordinate from its start to its second control point.
TEST_F(DimensionCmdsTest, EveryPointCoordinateOfLinesAndCurves) {
    std::vector<SPropertyCase> cases = {
        {"line end x",
         [] {
             return Stroked<CLinePathGear>({{2, 2}, {30, 12}});
         },
         Edit<CModifyPointCmd>(45.0, kPointEndX), PointsOf<2>, "Modify Point"},
        {"quadratic control y",
         [] {
             return Stroked<CCurve3PathGear>({{2, 2}, {30, 2}, {15, 20}});
         },
         Edit<CModifyPointCmd>(-25.0, kPointControlY), PointsOf<3>, "Modify Point"},
    };
    // Indexed by the coordinate constant itself, so the constants in the loop below have to stay
    // within 0 to 7; coordinate 1, for example, is set to 20. Five of the values (-8, 60, 44, 50
    // and -9) lie outside both the x range 2 to 40 and the y range 2 to 30 of Curve4, which
    // stretches the outline as well as bending it.
    const double values[] = {-8, 20, 60, 44, 0, 50, 5, -9};
    for (int coord = kPointStartX; coord <= kPointControl2Y; ++coord)
        cases.push_back({"cubic", Curve4, Edit<CModifyPointCmd>(values[coord], coord), PointsOf<4>,
                         "Modify Point"});
    for (const SPropertyCase& c : cases)
        RunCase(c);
}

// A command aimed at an outline without the wanted property has to be turned down before it
// reaches the undo list.
TEST_F(DimensionCmdsTest, APointThatTheOutlineLacksIsNoTarget) {
    Ref<CObjItem> line(Hold(Stroked<CLinePathGear>({{2, 2}, {30, 12}})));
    Ref<CObjItem> box(Hold(ShapeItemOf<CRectanglePathGear>()));
    // A line has just a start and an end, so there is no control point to write.
    EXPECT_EQ(EditProperty<CModifyPointCmd>(&doc, line.get(), 5.0, kPointControlX),
              EEditResult::kNoTarget);
    EXPECT_EQ(EditProperty<CModifyPointCmd>(&doc, box.get(), 5.0, kPointStartX),
              EEditResult::kNoTarget);
    EXPECT_EQ(EditProperty<CModifySidesCmd>(&doc, box.get(), 5), EEditResult::kNoTarget);
    // Three refused edits leave no step behind; otherwise the user would meet an Undo that does
    // nothing.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

// Changing the figure moves the rendered image's corner: the item follows it in the edit and
// in every Undo and Redo. A 100-pixel star turned 90 degrees goes from 21 points to 3.
TEST_F(DimensionCmdsTest, TheItemFollowsTheRenderOriginOfAChangedFigure) {
    auto* star = Boxed(new CStarsPathGear, 10, 10, 100, 100);
    // The angle is set before the item is made and placed, so the starting position already
    // belongs to the turned star.
    star->m_nAngle = 90;
    Ref<CObjItem> item(Hold(NewPlacedItem(NewShape(star))));
    const POINT before{item->m_nX, item->m_nY};
    ASSERT_EQ(EditProperty<CModifySidesCmd>(&doc, item.get(), 3), EEditResult::kApplied);
    const POINT after{item->m_nX, item->m_nY};
    // The new corner is pinned to fixed numbers here and then serves as the position that Redo has
    // to reproduce.
    EXPECT_EQ(after.x, 17);
    EXPECT_EQ(after.y, 29);
    ExpectConsistent(item.get());
    doc.OnEditUndo();
    EXPECT_EQ(item->m_nX, before.x);
    EXPECT_EQ(item->m_nY, before.y);
    doc.OnEditRedo();
    EXPECT_EQ(item->m_nX, after.x);
    EXPECT_EQ(item->m_nY, after.y);

    // A 100 x 50 rectangle turned 90 degrees, made 200 wide: its corner moves by (50, -50).
    auto* element = NewShape(Boxed(new CRectanglePathGear, 0, 100, 100, 50));
    element->SetRotation(90);
    Ref<CObjItem> box(Hold(NewPlacedItem(element)));
    const POINT corner{box->m_nX, box->m_nY};
    ASSERT_EQ(EditProperty<CScaleShapeObjCmd>(&doc, box.get(), {200, 50}), EEditResult::kApplied);
    // The box grows from its left edge, so its centre moves from (50, 125) to (100, 125). Turned
    // 90 degrees, the outline is 50 wide and first 100, then 200 high: its corner goes from (25,
    // 75) to (75, 25), which is the difference of 50 and -50.
    EXPECT_EQ(box->m_nX - corner.x, 50);
    EXPECT_EQ(box->m_nY - corner.y, -50);
    doc.OnEditUndo();
    EXPECT_EQ(box->m_nX, corner.x);
    EXPECT_EQ(box->m_nY, corner.y);
}
