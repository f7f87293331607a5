// The fill and stroke bars' commands: the filled flag, each paint field with the paint's kind,
// and the border width of objects and of the banner background.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/app/GradientPresets.h"
#include "model/commands/PaintCmds.h"
#include "model/outline/PlainShapes.h"

#include <sstream>

namespace {

// A filled ellipse with a 2-pixel stroke; the fill paint of the given kind.
CObjItem* Shape(int fillKind = RenderPaint::kSolid) {
    CShapeElement* element = NewShape(Boxed(new CEllipsePathGear, 10, 10, 40, 30));
    element->m_dStrokeWidth = 2;
    // The kind has to be set before NewPlacedItem renders, so that the first image already shows
    // it.
    element->m_FillPaint.m_nKind = fillKind;
    return NewPlacedItem(element);
}

// Wraps a 2 by 2 picture whose first and last pixels have the given colour. The pixels come from
// memory, and the file name is only a label here. Callers take the reference with Hold.
CImageSource* PictureSource(uint32_t argb) {
    auto* source = new CFileImageSource(1, 2, "picture.png");
    DibPtr image = Make32(2, 2, {argb, 0xFF000000, 0xFFFFFFFF, argb});
    // release() gives the image up to the source; if the smart pointer kept it, it would be freed
    // twice.
    source->SetImage(image.release());
    return source;
}

// The selector must name a paint the item has, 0 for fill or 1 for stroke, since the result is
// dereferenced unchecked.
const RenderPaint& Paint(const CObjItem& item, int which) {
    return *PaintOf(item, which);
}

// Puts the paint's fields into one text, so a comparison also catches a command that changes or
// fails to restore a field other than its own. Image and pattern appear as addresses: Undo has to
// bring back the same source, not an equal one.
std::string DescribePaint(const RenderPaint& p) {
    std::ostringstream s;
    s << "kind " << p.m_nKind << " colour " << p.m_crColor << " image " << p.GetImage()
      << " pattern " << p.GetPattern() << " stops " << p.m_Gradient.GetColorStopCount();
    // A gradient may have no stops, and then there is no stop 0 to read.
    if (p.m_Gradient.GetColorStopCount() > 0)
        s << " first " << p.m_Gradient.GetColorStop(0).crColor;
    s << " mode " << p.m_nGradientMode << " angle " << p.m_nAngle << " reverse " << p.m_nReverse;
    return s.str();
}

// The selector is captured by value because the returned function outlives this call.
std::function<std::string(const CObjItem&)> PaintField(int which) {
    return [which](const CObjItem& item) { return DescribePaint(Paint(item, which)); };
}

} // namespace

class PaintCmdsTest : public PropertyCmdFixture {
protected:
    void SetUp() override {
        PropertyCmdFixture::SetUp();
        app.BuildGradientPresets();
    }
};

TEST_F(PaintCmdsTest, EachCommandUndoesAndRedoes) {
    // Declared outside the block of cases so that the sources outlive the edits and their counts
    // can be read at the end.
    Ref<CImageSource> image = Hold(PictureSource(0xFF00FF00));
    Ref<CImageSource> pattern = Hold(PictureSource(0xFFFF0000));
    // Preset 9 is used because a new fill already stores preset 0, as the next test asserts.
    const auto gradient = [](int which) {
        return Edit<CModifyGradientStyleCmd>({RenderPaint::kGradient, MakeGradientPreset(9)},
                                             which);
    };
    // Reads the filled flag and stroke width together. A new shape gives "1 2.000000", the unfill
    // case turns it into "0 2.000000" and the border case into "1 9.000000".
    const auto element = [](const CObjItem& i) {
        const auto* e = static_cast<const CShapeElement*>(i.GetObject()->GetContent());
        return std::to_string(e->m_bFilled) + " " + std::to_string(e->m_dStrokeWidth);
    };
    {
        // Each edit must change its field text, because RunCase stops when before and after are
        // equal. Where a row starts from a gradient fill and sets a gradient property, the kind
        // stays and only that property can make the difference; the angle row starts solid, so its
        // Undo has to restore the kind as well.
        const SPropertyCase cases[] = {
            {"unfill", [] { return Shape(); }, Edit<CFillShapeCmd>(0), element,
             "Fill/Unfill Shape"},
            // From a gradient: Undo gives the gradient kind back with the old colour.
            {"solid colour on a gradient", [] { return Shape(RenderPaint::kGradient); },
             Edit<CModifyRenderColorCmd>({RenderPaint::kSolid, RGB(0, 120, 0)}), PaintField(0),
             "Modify Render Color"},
            {"stroke colour", [] { return Shape(); },
             Edit<CModifyRenderColorCmd>({RenderPaint::kSolid, RGB(250, 250, 0)}, 1), PaintField(1),
             "Modify Render Color"},
            {"image", [] { return Shape(); },
             Edit<CModifyFilledImageCmd>({RenderPaint::kImage, image.get()}), PaintField(0),
             "Modify Fill Image"},
            {"pattern on the stroke", [] { return Shape(); },
             Edit<CModifyFilledPatternCmd>({RenderPaint::kPattern, pattern.get()}, 1),
             PaintField(1), "Modify Fill Pattern"},
            {"gradient preset", [] { return Shape(); }, gradient(0), PaintField(0),
             "Modify Gradient Style"},
            {"gradient type", [] { return Shape(RenderPaint::kGradient); },
             Edit<CModifyGradientModeCmd>({RenderPaint::kGradient, 2}), PaintField(0),
             "Modify Gradient Mode"},
            {"gradient angle", [] { return Shape(); },
             Edit<CModifyGradientAngleCmd>({RenderPaint::kGradient, 135}), PaintField(0),
             "Modify Gradient Angle"},
            {"reverse", [] { return Shape(RenderPaint::kGradient); },
             Edit<CReverseGradientCmd>({RenderPaint::kGradient, 1}), PaintField(0),
             "Reverse Gradient"},
            {"border width", [] { return Shape(); }, Edit<CModifyBorderWidthCmd>(9.0), element,
             "Modify Border Width"},
        };
        // RunCase clears the history at both ends, so no row depends on the one before it.
        for (const SPropertyCase& c : cases)
            RunCase(c);
    }
    // The commands and cases are gone: only the test holds the sources.
    EXPECT_EQ(image->GetRefCount(), 1);
    EXPECT_EQ(pattern->GetRefCount(), 1);
}

// A paint that is not of the page's kind changes even when it stores the page's value.
TEST_F(PaintCmdsTest, AValueCountsAsUnchangedOnlyWithItsKind) {
    Ref<CObjItem> item = Hold(Shape());
    RenderPaint& fill = *PaintOf(*item, 0);
    const COLORREF colour = fill.m_crColor;
    // The premise of the test: the solid fill already stores preset 0. Without it the first
    // applied edit could be due to a different gradient and not to the kind.
    ASSERT_TRUE(fill.m_Gradient == MakeGradientPreset(0));

    EXPECT_EQ(EditProperty<CModifyRenderColorCmd>(&doc, item.get(), {RenderPaint::kSolid, colour}),
              EEditResult::kUnchanged);
    // The gradient is equal but the fill is solid, so this counts as a change, and its visible
    // effect is the switch of kind.
    EXPECT_EQ(EditProperty<CModifyGradientStyleCmd>(
                  &doc, item.get(), {RenderPaint::kGradient, MakeGradientPreset(0)}),
              EEditResult::kApplied);
    EXPECT_EQ(fill.m_nKind, RenderPaint::kGradient);
    // The very call that was unchanged above. The colour is still the same, but the kind is now
    // gradient, so this time it is applied.
    EXPECT_EQ(EditProperty<CModifyRenderColorCmd>(&doc, item.get(), {RenderPaint::kSolid, colour}),
              EEditResult::kApplied);
    EXPECT_EQ(fill.m_nKind, RenderPaint::kSolid);
    // Three edits were tried, and the unchanged one left no step.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 2);
    doc.OnEditUndo();
    EXPECT_EQ(fill.m_nKind, RenderPaint::kGradient);
    EXPECT_EQ(fill.m_crColor, colour);
}

TEST_F(PaintCmdsTest, BannerBorderKeepsTheStrokeInsideTheCanvas) {
    ASSERT_TRUE(doc.CreateNewBanner(468, 60, 0, RGB(255, 255, 255)));
    CObjItem* banner = doc.GetBackgroundItem();
    // Kept across all edits and Undos, so the commands have to change this outline in place; the
    // checks would miss a replaced one.
    CShapePathGear* box = doc.GetBackgroundOutline();
    // The outline shrinks by the stroke width and moves in by half of it: at width 10, 468 - 10 =
    // 458, 60 - 10 = 50 and the inset is 5, so the stroke's outer edge lies on the canvas edge. At
    // 61 the height would be -1 and is held at 1, while the inset is still 30.5.
    struct {
        double width, w, h, left;
    } const steps[] = {{10, 458, 50, 5}, {61, 407, 1, 30.5}, {7, 461, 53, 3.5}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.width);
        // Fit starts from the canvas size and not from the current outline, so the steps do not
        // add up: width 7 after 61 gives 461 by 53 again.
        ASSERT_EQ(EditProperty<CModifyBannerBorderWidthCmd>(
                      &doc, banner, CModifyBannerBorderWidthCmd::Fit(s.width, 468, 60)),
                  EEditResult::kApplied);
        EXPECT_EQ(box->m_dWidth, s.w);
        EXPECT_EQ(box->m_dHeight, s.h);
        EXPECT_EQ(box->m_dLeft, s.left);
        EXPECT_EQ(box->m_dTop, s.left);
        ExpectConsistent(banner);
    }
    // Two Undos take back widths 7 and 61 and stop at the state of width 10; outline and stroke
    // width have to return together.
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_EQ(box->m_dWidth, 458.0);
    EXPECT_EQ(doc.GetBackgroundElement()->m_dStrokeWidth, 10.0);
    EXPECT_EQ(RedoText(), "Redo Modify Border Width");
    ExpectConsistent(banner);
    // The third Undo removes the first border, and the outline covers the whole canvas again.
    doc.OnEditUndo();
    EXPECT_EQ(box->m_dWidth, 468.0);
    EXPECT_EQ(box->m_dLeft, 0.0);
    EXPECT_EQ(doc.GetBackgroundElement()->m_dStrokeWidth, 0.0);
}
