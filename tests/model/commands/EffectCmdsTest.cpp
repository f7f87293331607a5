// The shadow and glow bar's and the bevel and texture bar's commands: each setting edited,
// undone, redone and undone again, with the shadow image following its settings.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/BevelCmds.h"
#include "model/commands/ShadowCmds.h"
#include "model/outline/PlainShapes.h"

#include <sstream>

namespace {

// A filled rectangle whose drawable has the shadow style, its shadow built.
CObjItem* WithShadow(int style) {
    CObjItem* item = NewPlacedItem(NewShape(Boxed(new CRectanglePathGear, 10, 10, 20, 12)));
    // The style is written straight into the drawable, without a command, so the undo list stays
    // empty and the shadow has to be built by the explicit call that follows.
    item->GetObject()->m_nShadowStyle = style;
    item->GetObject()->UpdateShadow();
    return item;
}

CObjItem* Dropped() {
    return WithShadow(CDibObject::kDropShadow);
}
CObjItem* Glowing() {
    return WithShadow(CDibObject::kOuterGlow);
}

// Lists drop and glow settings whatever the style is, so a command that disturbs the settings of
// the other style shows up too. The shadow's image is not part of the text.
std::string Shadow(const CObjItem& item) {
    const CDibObject& o = *item.GetObject();
    std::ostringstream s;
    // The transparency is cast to int because a byte would be streamed as a character.
    s << o.m_nShadowStyle << " drop " << o.m_nDropSize << "/" << o.m_nDropSpread << "/"
      << o.m_crDropColor << " glow " << o.m_nGlowSize << "/" << o.m_nGlowSpread << "/"
      << o.m_nGlowRange << "/" << o.m_crGlowColor << " at " << o.m_nDistance << "/" << o.m_nAngle
      << " t " << int(o.m_byShadowTransparency);
    return s.str();
}

// The texture is written as a pointer, so the comparison is by identity: Undo has to bring back
// the very same source, or none, and an equal copy would not pass.
std::string Bevel(const CObjItem& item) {
    const CElementBase& e = *item.GetObject()->GetContent();
    std::ostringstream s;
    s << e.m_nBevelOn << " " << e.m_nBevelAzimuth << " " << e.m_nBevelElevation << " "
      << e.m_nBevelWidth << " texture " << e.GetTexture();
    return s.str();
}

// The image is handed over directly, and the source takes over the released bitmap. The caller has
// to take charge of the returned object, as the test does with Hold.
CImageSource* Texture() {
    auto* source = new CResImageSource(42204);
    source->SetImage(Make32(2, 2, {0xFF808080, 0xFFFFFFFF, 0xFF000000, 0xFF404040}).release());
    return source;
}

} // namespace

class EffectCmdsTest : public PropertyCmdFixture {};

// Drop settings are edited on an item with a drop shadow and glow settings on a glowing one, so
// the edited value belongs to the shadow on show. The two style rows cover a change from one
// shadow to another and the removal of a shadow.
TEST_F(EffectCmdsTest, EachShadowCommandUndoesAndRedoes) {
    const SPropertyCase cases[] = {
        {"style", Dropped, Edit<CModifyShadowStyleCmd>(CDibObject::kOuterGlow), Shadow,
         "Modify Shadow Style"},
        {"no shadow", Glowing, Edit<CModifyShadowStyleCmd>(CDibObject::kNoShadow), Shadow,
         "Modify Shadow Style"},
        {"drop colour", Dropped, Edit<CModifyDropShadowColorCmd>(RGB(0, 0, 255)), Shadow,
         "Modify Drop Shadow Color"},
        {"glow colour", Glowing, Edit<CModifyOuterGlowColorCmd>(RGB(255, 0, 0)), Shadow,
         "Modify Outer Glow Color"},
        {"distance", Dropped, Edit<CModifyShadowDistanceCmd>(-12), Shadow,
         "Modify Shadow Distance"},
        {"angle", Dropped, Edit<CModifyShadowAngleCmd>(300), Shadow, "Modify Shadow Angle"},
        {"transparency", Dropped, Edit<CModifyShadowTransparencyCmd>(200), Shadow,
         "Modify Shadow's Transparency"},
        {"drop size", Dropped, Edit<CModifyDropShadowSizeCmd>(2), Shadow,
         "Modify Drop Shadow Size"},
        {"glow size", Glowing, Edit<CModifyOuterGlowSizeCmd>(9), Shadow, "Modify Outer Glow Size"},
        {"glow range", Glowing, Edit<CModifyOuterGlowRangeCmd>(90), Shadow,
         "Modify Outer Glow Range"},
        {"glow spread", Glowing, Edit<CModifyOuterGlowSpreadCmd>(60), Shadow,
         "Modify Outer Glow Spread"},
        {"drop spread", Dropped, Edit<CModifyDropShadowSpreadCmd>(40), Shadow,
         "Modify Drop Shadow Spread"},
    };
    for (const SPropertyCase& c : cases)
        RunCase(c);
}

TEST_F(EffectCmdsTest, EachBevelAndTextureCommandUndoesAndRedoes) {
    // The test keeps its own reference, so the texture outlives the commands and items of the rows
    // and its count can be read at the end.
    Ref<CImageSource> texture = Hold(Texture());
    const auto plain = [] {
        return NewPlacedItem(NewShape(Boxed(new CRectanglePathGear, 10, 10, 24, 16)));
    };
    // The bevel's own settings are tried on a shape whose bevel is already on, so that they affect
    // what is drawn.
    const auto bevelled = [plain] {
        CObjItem* item = plain();
        item->GetObject()->GetContent()->m_nBevelOn = 1;
        // The flag was set after the item had been rendered, so a second render is needed before
        // the picture matches the settings.
        RenderItem(item);
        return item;
    };
    {
        // The table lives in an inner block so that it is destroyed before the reference count is
        // read; a reference held by one of its rows would otherwise still count.
        const SPropertyCase cases[] = {
            {"bevel on", plain, Edit<CEnableBevelCmd>(1), Bevel, "Enable/Disable Bevel"},
            {"azimuth", bevelled, Edit<CModifyAzimuthCmd>(200), Bevel, "Modify Azimuth"},
            {"elevation", bevelled, Edit<CModifyElevationCmd>(80), Bevel, "Modify Elevation"},
            {"width", bevelled, Edit<CModifyBevelWidthCmd>(9), Bevel, "Modify Width"},
            {"texture", plain, Edit<CModifyTextureCmd>(texture.get()), Bevel, "Modify Texture"},
        };
        for (const SPropertyCase& c : cases)
            RunCase(c);
    }
    // One reference, the test's own, is left: the commands and the elements that used the texture
    // have given theirs back.
    EXPECT_EQ(texture->GetRefCount(), 1);
}

// Follows one item through drop shadow, no shadow and drop shadow again, using 0 for none and 1
// for the drop shadow. The settings stay in the object while the image is gone, which is what lets
// the image be built again.
TEST_F(EffectCmdsTest, StyleNoneFreesTheShadowAndTheSettingsRebuildIt) {
    Ref<CObjItem> item = Hold(Dropped());
    CDibObject* object = item->GetObject();
    ASSERT_NE(object->GetShadowBitmap(), nullptr);
    ASSERT_EQ(EditProperty<CModifyShadowStyleCmd>(&doc, item.get(), 0), EEditResult::kApplied);
    EXPECT_EQ(object->GetShadowBitmap(), nullptr);
    ASSERT_EQ(EditProperty<CModifyShadowStyleCmd>(&doc, item.get(), 1), EEditResult::kApplied);
    ASSERT_NE(object->GetShadowBitmap(), nullptr);
    ExpectConsistent(item.get());

    // Same value again: no step.
    EXPECT_EQ(EditProperty<CModifyShadowDistanceCmd>(&doc, item.get(), object->m_nDistance),
              EEditResult::kUnchanged);
    // The two steps are the style changes to 0 and back to 1; the edit that set the distance to
    // its present value added none.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 2);

    // A glow setting undone under a drop shadow leaves the drop shadow's image alone.
    ASSERT_EQ(EditProperty<CModifyOuterGlowSpreadCmd>(&doc, item.get(), 70), EEditResult::kApplied);
    // The pointer is taken after the glow edit, so the comparison below speaks of the Undo alone:
    // the image must still be the same one, not a new one that looks alike.
    const BITMAPINFOHEADER* shadow = object->GetShadowBitmap();
    doc.OnEditUndo();
    EXPECT_EQ(object->m_nGlowSpread, 0);
    EXPECT_EQ(object->GetShadowBitmap(), shadow);
}
