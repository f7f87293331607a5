// The common edit: an unchanged value makes no step, an edit that cannot render leaves the
// object as it was and nothing on the undo list, and nothing happens without a target.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/BevelCmds.h"
#include "model/commands/DimensionCmds.h"
#include "model/commands/GeneralCmds.h"
#include "model/commands/PaintCmds.h"
#include "model/commands/ShadowCmds.h"
#include "model/outline/PlainShapes.h"
#include "model/outline/RadialShapes.h"

namespace {

// A star, filled and stroked 2 pixels.
CObjItem* StrokedStar() {
    // Sides and inner size keep the outline's own defaults, 21 and 0.625, which the unchanged
    // cases below pass in again.
    auto* star = Boxed(new CStarsPathGear, 10, 10, 40, 30);
    CShapeElement* element = NewShape(star);
    element->m_dStrokeWidth = 2;
    return NewPlacedItem(element);
}

// The cast is unchecked, so this is only for items whose content is a shape element, as those from
// StrokedStar are.
CShapeElement* ShapeElementOf(CObjItem* item) {
    return static_cast<CShapeElement*>(item->GetObject()->GetContent());
}

// The preparation may be empty. Calling an empty std::function throws, so a loop that uses it has
// to test it first.
struct SEditCase {
    const char* name;
    std::function<void(CObjItem*)> prepare;
    std::function<EEditResult(CVantoraDoc*, CObjItem*)> edit;
};

} // namespace

class PropertyEditTest : public PropertyCmdFixture {};

TEST_F(PropertyEditTest, AnUnchangedValueMakesNoStep) {
    // Each edit passes a value the star already has.
    const SEditCase cases[] = {
        {"sides", nullptr,
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<CModifySidesCmd>(d, i, 21); }},
        {"inner size within 5e-8", nullptr,
         [](CVantoraDoc* d, CObjItem* i) {
             // The difference of 4e-8 lies under the 5e-8 in the case's name; an exact comparison
             // would record a step for it.
             return EditProperty<CModifyInnerSizeCmd>(d, i, 0.625 + 4e-8);
         }},
        {"size", nullptr,
         [](CVantoraDoc* d, CObjItem* i) {
             // The star's box is 40 by 30, so only the width differs, by 1e-8.
             return EditProperty<CScaleShapeObjCmd>(d, i, {40 - 1e-8, 30});
         }},
        {"stroke colour of its kind", nullptr,
         [](CVantoraDoc* d, CObjItem* i) {
             // NewShape gives the stroke this colour. The selector 1 after it picks the stroke;
             // the fill has another colour and would count as changed.
             return EditProperty<CModifyRenderColorCmd>(d, i, {RenderPaint::kSolid, RGB(0, 0, 160)},
                                                        1);
         }},
        {"azimuth", nullptr,
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<CModifyAzimuthCmd>(d, i, 45); }},
        {"name", nullptr,
         [](CVantoraDoc* d, CObjItem* i) {
             return EditProperty<CModifyObjNameCmd>(d, i, i->GetObject()->m_strName);
         }},
    };
    for (const SEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<CObjItem> item = Hold(StrokedStar());
        // Emptied after the star is made, so the check for no updates concerns the edit alone.
        edit.updates.clear();
        EXPECT_EQ(c.edit(&doc, item.get()), EEditResult::kUnchanged);
        // The document is shared by all cases, so a step or a modified flag left by one would also
        // fail those after it.
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(edit.updates.empty());
    }
}

// Checked on objects that render nothing after the edit: the old value returns, the old image
// stays and no step is recorded.
TEST_F(PropertyEditTest, AnEditThatRendersNothingIsTakenBack) {
    // Each pair of preparation and edit leaves nothing to draw. The first two reach the same
    // state, no fill and no stroke, from opposite sides, so neither command may rely on the
    // other's check.
    const SEditCase cases[] = {
        {"unfilled without stroke", [](CObjItem* i) { ShapeElementOf(i)->m_dStrokeWidth = 0; },
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<CFillShapeCmd>(d, i, 0); }},
        {"no stroke on an unfilled shape", [](CObjItem* i) { ShapeElementOf(i)->m_bFilled = 0; },
         [](CVantoraDoc* d, CObjItem* i) {
             return EditProperty<CModifyBorderWidthCmd>(d, i, 0.0);
         }},
        {"an empty outline", nullptr,
         [](CVantoraDoc* d, CObjItem* i) {
             // This edit offers a different outline object, so the pointer check further down
             // shows whether the star itself was put back.
             return EditProperty<CModifyShapeStyleCmd>(d, i, NewBox(0, 0, 0, 0));
         }},
        {"a zero size", [](CObjItem* i) { ShapeElementOf(i)->m_dStrokeWidth = 0; },
         [](CVantoraDoc* d, CObjItem* i) {
             // The preparation removes the stroke first, as a stroke could still draw something
             // around a box of zero size.
             return EditProperty<CScaleShapeObjCmd>(d, i, {0, 0});
         }},
    };
    for (const SEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<CObjItem> item = Hold(StrokedStar());
        if (c.prepare) {
            c.prepare(item.get());
            // The preparation changed the element behind the image's back. Image and position are
            // brought up to date here, or the closing consistency check would fail for a reason
            // other than the edit.
            ASSERT_TRUE(RenderItem(item.get()));
            PositionItem(item.get());
        }
        // Captures by reference and reads the element at each call, so the same lambda serves
        // before and after the edit.
        const auto paintState = [&] {
            return std::to_string(ShapeElementOf(item.get())->m_bFilled) + " " +
                   std::to_string(ShapeElementOf(item.get())->m_dStrokeWidth);
        };
        const std::string before = paintState();
        // Outline and image are remembered by address: the edit has to leave the very same objects
        // in place, not equal copies.
        CPathGear* outline = ShapeElementOf(item.get())->GetPathGear();
        const double width = static_cast<CShapePathGear*>(outline)->m_dWidth;
        const BITMAPINFOHEADER* image = item->GetObject()->GetBitmap();
        const POINT place{item->m_nX, item->m_nY};

        EXPECT_EQ(c.edit(&doc, item.get()), EEditResult::kRenderFailed);
        EXPECT_EQ(ShapeElementOf(item.get())->GetPathGear(), outline);
        EXPECT_EQ(static_cast<CShapePathGear*>(outline)->m_dWidth, width);
        EXPECT_EQ(paintState(), before);
        EXPECT_EQ(item->GetObject()->GetBitmap(), image);
        EXPECT_EQ(item->m_nX, place.x);
        EXPECT_EQ(item->m_nY, place.y);
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        EXPECT_FALSE(doc.IsModified());
        // The kept image must also still match a fresh render, which shows that the element
        // returned to its old state in full.
        ExpectConsistent(item.get());
    }
}

TEST_F(PropertyEditTest, NothingHappensWithoutATarget) {
    Ref<CObjItem> item = Hold(StrokedStar());
    // The star has 21 sides, so 5 would be a real change and the result cannot be mistaken for an
    // unchanged value.
    EXPECT_EQ(EditProperty<CModifySidesCmd>(nullptr, item.get(), 5), EEditResult::kNoTarget);
    EXPECT_EQ(EditProperty<CModifySidesCmd>(&doc, nullptr, 5), EEditResult::kNoTarget);
    // An item that was given no drawable, so there is nothing whose shadow could be edited.
    Ref<CObjItem> bare = Hold(new CObjItem);
    EXPECT_EQ(EditProperty<CModifyDropShadowSizeCmd>(&doc, bare.get(), 3), EEditResult::kNoTarget);
    // Selectors 0 and 1 stand for fill and stroke; 2 names no paint, which counts as a missing
    // target although document and item are there.
    EXPECT_EQ(EditProperty<CModifyRenderColorCmd>(&doc, item.get(), {0, 0}, 2),
              EEditResult::kNoTarget);
    EXPECT_EQ(ShapeElementOf(item.get())->GetPathGear()->GetType(), PathGearType::Stars);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}
