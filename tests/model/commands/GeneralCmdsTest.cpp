// The General bars' commands: name, position, transparency and the outline picked from the
// shape list, each edited, undone, redone and undone again.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/GeneralCmds.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PlainShapes.h"
#include "model/outline/RadialShapes.h"

#include <sstream>

namespace {

CObjItem* Star() {
    return NewPlacedItem(NewShape(Boxed(new CStarsPathGear, 10, 10, 40, 30)));
}

// Joins the item's position with the start of its outline's bounds: an offset has to move both,
// and a command that moved just one would give a different text.
std::string Place(const CObjItem& item) {
    double b[4];
    item.GetOutlineBounds(b);
    std::ostringstream s;
    s << item.m_nX << "," << item.m_nY << " box " << b[0] << "," << b[1];
    return s.str();
}

// The outline's type tells a star from a box, and the scale shows whether the command that also
// sets a scale puts the old one back.
std::string Style(const CObjItem& item) {
    const CElementBase* element = item.GetObject()->GetContent();
    std::ostringstream s;
    s << element->GetPathGear()->GetType() << " scale " << element->m_dScaleX << ","
      << element->m_dScaleY;
    return s.str();
}

} // namespace

class GeneralCmdsTest : public PropertyCmdFixture {};

TEST_F(GeneralCmdsTest, EachCommandUndoesAndRedoes) {
    const SPropertyCase cases[] = {
        {"name", Star,
         [](CVantoraDoc* d, CObjItem* i) {
             return EditProperty<CModifyObjNameCmd>(d, i, std::string("Logo"));
         },
         [](const CObjItem& i) { return i.GetObject()->m_strName; }, "Modify Object's Name"},
        {"x", Star,
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<COffsetObjCmd>(d, i, 37); }, Place,
         "Offset Object"},
        {"y", Star,
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<COffsetObjYCmd>(d, i, -12); }, Place,
         "Offset Object"},
        {"transparency", Star,
         [](CVantoraDoc* d, CObjItem* i) {
             return EditProperty<CModifyObjTransparencyCmd>(d, i, 128);
         },
         [](const CObjItem& i) { return std::to_string(i.m_nTransparency); },
         "Modify Object's Transparency"},
        {"shape style", Star,
         [](CVantoraDoc* d, CObjItem* i) {
             // The box is made inside the lambda, so an outline is created when the edit runs and
             // not when the table is built.
             return EditProperty<CModifyShapeStyleCmd>(d, i, NewBox(10, 10, 40, 30));
         },
         Style, "Modify Shape Style"},
        {"shape style with scale", Star,
         [](CVantoraDoc* d, CObjItem* i) {
             // A box of 20 by 15 at scale 2 covers 40 by 30, the same size as the star it
             // replaces, so outline and scale have to change together.
             return EditProperty<CModifyShapeStyleScaleCmd>(
                 d, i, SShapeStyleScale{NewBox(10, 10, 20, 15), {2.0, 2.0}});
         },
         Style, "Modify Shape Style"},
    };
    for (const SPropertyCase& c : cases)
        RunCase(c);
}

TEST_F(GeneralCmdsTest, EveryAppliedEditUpdatesTheViewsOnce) {
    Ref<CObjItem> item = Hold(Star());
    // Making the item may have sent updates of its own; they are dropped so that the count below
    // covers the edits alone.
    edit.updates.clear();
    EXPECT_EQ(EditProperty<COffsetObjCmd>(&doc, item.get(), 50), EEditResult::kApplied);
    EXPECT_EQ(EditProperty<COffsetObjYCmd>(&doc, item.get(), 7), EEditResult::kApplied);
    EXPECT_EQ(EditProperty<CModifyObjTransparencyCmd>(&doc, item.get(), 9), EEditResult::kApplied);
    EXPECT_EQ(EditProperty<CModifyObjNameCmd>(&doc, item.get(), std::string("A")),
              EEditResult::kApplied);
    EXPECT_EQ(EditProperty<COffsetObjCmd>(&doc, item.get(), 50), EEditResult::kUnchanged);
    // Four applied edits give four equal updates without a sender. The fifth call repeated the
    // present x of 50, so it sent none.
    EXPECT_EQ(edit.updates, std::vector<SUpdate>(4, SUpdate{nullptr, kHintProperty, nullptr}));
    // A name undone letter by letter.
    EXPECT_EQ(EditProperty<CModifyObjNameCmd>(&doc, item.get(), std::string("AB")),
              EEditResult::kApplied);
    doc.OnEditUndo();
    EXPECT_EQ(item->GetObject()->m_strName, "A");
    // The two name edits followed each other directly and still were not merged: the first Undo
    // goes from AB to A, this one from A to the empty name.
    doc.OnEditUndo();
    EXPECT_EQ(item->GetObject()->m_strName, "");
}

TEST_F(GeneralCmdsTest, OffsetsAcrossTheWhole32BitRangeMoveTheOutlineExactly) {
    auto* line = new CLinePathGear;
    // The move from -2,000,000,000 to 2,000,000,000 is a distance of 4,000,000,000, more than a
    // signed 32-bit integer can hold, so it has to be computed in a wider type. A double holds
    // these whole numbers exactly, which allows comparison without a tolerance.
    line->m_points = {{{-2'000'000'000.0, 5}, {-1'999'999'990.0, 5}}};
    auto* element = NewShape(line);
    element->m_dStrokeWidth = 2;
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(element);
    Ref<CObjItem> item = Hold(NewItem(object, -2'000'000'000, 5));

    // Writes the position directly, without an undo step. The line's end goes from -1,999,999,990
    // to 2,000,000,010, so its length of 10 survives.
    COffsetObjCmd::Write(*item, 2'000'000'000, 0);
    EXPECT_EQ(item->m_nX, 2'000'000'000);
    EXPECT_EQ(line->Start().x, 2'000'000'000.0);
    EXPECT_EQ(line->End().x, 2'000'000'010.0);

    // Built by hand with the old x after the move has been made, so Undo has the value to go back
    // to and must remember the present one for Redo.
    COffsetObjCmd command(item.get(), -2'000'000'000);
    command.Undo();
    EXPECT_EQ(item->m_nX, -2'000'000'000);
    EXPECT_EQ(line->Start().x, -2'000'000'000.0);
    command.Redo();
    EXPECT_EQ(line->End().x, 2'000'000'010.0);
}
