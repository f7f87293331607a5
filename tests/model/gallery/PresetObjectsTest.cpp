// The sixteen preset objects: every value of each preset, items that share nothing, and the
// index selectors.
#include "GalleryLibrary.h"

#include "model/element/ShapeElement.h"
#include "model/gallery/PresetObjects.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/RoundShapes.h"
#include "model/outline/ShapePathGear.h"
#include "model/text/TextContent.h"

namespace {

using gallerytest::LibraryFixture;

// One row serves texts and buttons alike. Rows are filled by position, so a field added or moved
// here must be added or moved in all sixteen rows. Values that do not apply to a row are fillers,
// which the test skips by looking at face, stroke, fillKind, bevelOn and style.
struct SExpected {
    const char* name;
    CObjItem* (*make)();
    // Text: face, twips, bold, italic, spacing. Button: kind, left, top, roundness, stroke.
    const char* face;
    // A twip is a twentieth of a point, so 800 is a 40 point text and 1200 a 60 point one.
    int size, bold, italic, spacing;
    // Compared with the gear's type for buttons only. Text rows hold -1, because the test expects
    // 1001 from all of them.
    int kind;
    // Buttons 5 and 6 have a stroke of 4 and start at 2, 2, which is half the stroke width; the
    // other buttons have no stroke and start at 0, 0.
    double left, top, roundness, stroke;
    COLORREF strokeColor;
    // Fill: kind, colour, preset, angle, reverse, mode, image.
    int fillKind;
    // A COLORREF keeps red in its lowest byte, so 0x33CCFF is red 255, green 204, blue 51, not the
    // order used on web pages.
    COLORREF color;
    // The preset is a zero-based index into the application's gradient list. The image number
    // serves both image and pattern fills, and fillKind decides which of the two sources is looked
    // at.
    int preset, angle, reverse, mode, image;
    // Bevel on, azimuth, elevation, width; texture number (0 none).
    int bevelOn, azimuth, elevation, bevelWidth, texture;
    // Shadow: style, size, spread, transparency, colour, distance or range, angle.
    int style, shadowSize, spread, transparency;
    COLORREF shadowColor;
    // The first value is the distance of a drop shadow or the range of an outer glow. The angle is
    // compared for drop shadows only, so glow rows leave it at 0.
    int distanceOrRange, shadowAngle;
};

// Eight texts come first, then eight buttons. The selector test relies on this order: it looks for
// text i in row i and button i in row 8 + i.
const SExpected kPresets[] = {
    {"text 1",
     CreatePresetText1,
     "Babe Bamboo",
     800,
     0,
     0,
     0,
     -1,
     0,
     0,
     -1,
     0,
     0,
     1,
     0,
     1,
     0,
     1,
     3,
     0,
     1,
     45,
     45,
     6,
     0,
     1,
     5,
     0,
     94,
     0,
     5,
     34},
    {"text 2",  CreatePresetText2,
     "Badgery", 1200,
     0,         0,
     0,         -1,
     0,         0,
     -1,        0,
     0,         3,
     0,         0,
     0,         0,
     0,         295,
     1,         194,
     180,       5,
     0,         2,
     15,        0,
     17,        0x00FFFF,
     50,        0},
    {"text 3",
     CreatePresetText3,
     "Arial Black",
     800,
     1,
     1,
     0,
     -1,
     0,
     0,
     -1,
     0,
     0,
     1,
     0,
     0,
     225,
     1,
     2,
     0,
     1,
     45,
     45,
     6,
     211,
     1,
     5,
     0,
     94,
     0,
     8,
     315},
    {"text 4",
     CreatePresetText4,
     "Heavy Heap",
     800,
     0,
     0,
     6,
     -1,
     0,
     0,
     -1,
     0,
     0,
     0,
     0x33FF99,
     0,
     0,
     0,
     0,
     0,
     1,
     315,
     315,
     6,
     211,
     2,
     2,
     0,
     0,
     0xC00000,
     3,
     0},
    {"text 5",
     CreatePresetText5,
     "Babe Bamboo",
     800,
     0,
     1,
     0,
     -1,
     0,
     0,
     -1,
     0,
     0,
     3,
     0,
     0,
     0,
     0,
     0,
     311,
     1,
     225,
     225,
     6,
     0,
     2,
     12,
     30,
     0,
     0x00FFFF,
     45,
     0},
    {"text 6",  CreatePresetText6,
     "Badgery", 1200,
     0,         0,
     0,         -1,
     0,         0,
     -1,        0,
     0,         2,
     0,         0,
     0,         0,
     0,         156,
     1,         135,
     135,       2,
     0,         1,
     8,         0,
     17,        0,
     8,         135},
    {"text 7",
     CreatePresetText7,
     "Arial Black",
     840,
     0,
     0,
     0,
     -1,
     0,
     0,
     -1,
     0,
     0,
     2,
     0,
     0,
     0,
     0,
     0,
     185,
     1,
     315,
     315,
     6,
     204,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    {"text 8",
     CreatePresetText8,
     "Heavy Heap",
     1000,
     0,
     0,
     8,
     -1,
     0,
     0,
     -1,
     0,
     0,
     1,
     0,
     32,
     173,
     0,
     3,
     0,
     0,
     0,
     0,
     0,
     0,
     2,
     2,
     0,
     0,
     0,
     3,
     0},
    {"button 1", CreatePresetButton1,
     nullptr,    0,
     0,          0,
     0,          0,
     0,          0,
     -1,         0,
     0,          1,
     0,          8,
     0,          0,
     3,          0,
     1,          90,
     90,         6,
     205,        1,
     8,          0,
     64,         0,
     8,          145},
    {"button 2", CreatePresetButton2,
     nullptr,    0,
     0,          0,
     0,          2,
     0,          0,
     -1,         0,
     0,          0,
     0x00FF99,   0,
     0,          0,
     0,          0,
     1,          225,
     225,        9,
     216,        1,
     8,          0,
     64,         0,
     4,          45},
    {"button 3", CreatePresetButton3,
     nullptr,    0,
     0,          0,
     0,          11,
     0,          0,
     50,         0,
     0,          2,
     0,          0,
     0,          0,
     0,          187,
     1,          225,
     225,        6,
     0,          0,
     0,          0,
     0,          0,
     0,          0},
    {"button 4", CreatePresetButton4,
     nullptr,    0,
     0,          0,
     0,          1,
     0,          0,
     20,         0,
     0,          0,
     0x33CCFF,   0,
     0,          0,
     0,          0,
     1,          199,
     135,        5,
     268,        1,
     11,         0,
     64,         0,
     5,          40},
    {"button 5", CreatePresetButton5,
     nullptr,    0,
     0,          0,
     0,          12,
     2,          2,
     -1,         4,
     0x00FFC0,   1,
     0,          21,
     0,          0,
     3,          0,
     1,          185,
     147,        9,
     220,        1,
     8,          0,
     64,         0,
     5,          325},
    {"button 6", CreatePresetButton6,
     nullptr,    0,
     0,          0,
     0,          7,
     2,          2,
     -1,         4,
     0xFF00FF,   2,
     0,          0,
     0,          0,
     0,          188,
     1,          45,
     45,         10,
     0,          0,
     0,          0,
     0,          0,
     0,          0},
    {"button 7", CreatePresetButton7,
     nullptr,    0,
     0,          0,
     0,          2,
     0,          0,
     -1,         0,
     0,          0,
     0x33FF99,   0,
     0,          0,
     0,          0,
     1,          45,
     45,         8,
     276,        0,
     0,          0,
     0,          0,
     0,          0},
    {"button 8", CreatePresetButton8,
     nullptr,    0,
     0,          0,
     0,          1,
     0,          0,
     20,         0,
     0,          3,
     0,          0,
     0,          0,
     0,          300,
     1,          45,
     45,         10,
     205,        0,
     0,          0,
     0,          0,
     0,          0},
};

// Owns a new item for the test.
struct SItem {
    // The count is read in the initialiser list, before the body takes a reference, so it shows
    // what the factory handed out. Null is accepted, with a count of -1, so that a test can report
    // a missing item instead of crashing here.
    explicit SItem(CObjItem* made) : item(made), countAtBirth(made ? made->GetRefCount() : -1) {
        if (item)
            item->AddRef();
    }
    // Gives back the reference taken in the constructor, also when a failed ASSERT leaves the test
    // early.
    ~SItem() {
        if (item)
            item->Release();
    }
    CObjItem* item;
    int countAtBirth;
    // Needs an item that is not null, so tests that may get none check item first.
    CDibObject* object() const { return item->GetObject(); }
    // Null when the content is of another class. The object itself must exist, as it is used
    // without a check.
    CShapeElement* element() const { return dynamic_cast<CShapeElement*>(object()->GetContent()); }
};

// Gives 0 for no source as well as for a source that is not a numbered resource, because
// dynamic_cast turns both into null. That matches the 0 the table uses for none.
int32_t ImageNumber(const CImageSource* source) {
    const auto* res = dynamic_cast<const CResImageSource*>(source);
    return res ? res->GetImageNumber() : 0;
}

// The fixture installs a picture for each image number in the table and builds the gradient
// presets before the test body runs.
class PresetObjects : public LibraryFixture {};

} // namespace

// SCOPED_TRACE names the row in each failure. A failed ASSERT ends the whole test, so the rows
// after it go unchecked, while a failed EXPECT lets them run.
TEST_F(PresetObjects, EveryPresetHoldsItsValues) {
    for (const SExpected& e : kPresets) {
        SCOPED_TRACE(e.name);
        SItem made(e.make());
        // A factory returns its item without a reference of its own; the caller has to take the
        // first one.
        EXPECT_EQ(made.countAtBirth, 0);
        CObjItem& item = *made.item;
        EXPECT_EQ(item.m_nX, 0);
        EXPECT_EQ(item.m_nY, 0);
        EXPECT_EQ(item.m_nTransparency, 0);
        ASSERT_TRUE(made.object());
        EXPECT_EQ(made.object()->m_nKind, CDibObject::kShape);
        EXPECT_EQ(made.object()->GetBitmap(), nullptr) << "not rendered";
        EXPECT_TRUE(made.object()->m_strName.empty());
        CShapeElement* element = made.element();
        ASSERT_TRUE(element);

        // A face name marks a text row; button rows have null there.
        if (e.face) {
            auto* text = dynamic_cast<CTextContent*>(element->GetPathGear());
            ASSERT_TRUE(text);
            EXPECT_EQ(text->GetType(), 1001);
            // Must stop the test on failure, because the next line reads run 0.
            ASSERT_EQ(text->m_Runs.GetSize(), 1);
            const CTextRun& run = text->m_Runs[0];
            EXPECT_EQ(run.m_strFaceName, e.face);
            EXPECT_EQ(run.m_nSize, e.size);
            EXPECT_EQ(run.m_bBold, e.bold);
            EXPECT_EQ(run.m_bItalic, e.italic);
            EXPECT_EQ(run.m_nSpacing, e.spacing);
            EXPECT_EQ(run.GetTextView(), u"Text");
            EXPECT_EQ(run.m_bLineBreak, 0);
            EXPECT_EQ(run.m_nCharSet, 1);
            // Only getters have run since the factory returned, so the factory itself must have
            // laid out the text.
            EXPECT_GT(text->GetExtentWidth(), 0) << "the outline is built";
        } else {
            auto* shape = dynamic_cast<CShapePathGear*>(element->GetPathGear());
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->GetType(), e.kind);
            // All buttons share one size. Exact comparison of doubles works here, since the
            // expected values are small whole numbers.
            EXPECT_EQ(shape->m_dWidth, 110.0);
            EXPECT_EQ(shape->m_dHeight, 41.0);
            EXPECT_EQ(shape->m_dLeft, e.left);
            EXPECT_EQ(shape->m_dTop, e.top);
            // Only rounded shapes have a roundness; for the rest the row's value is not looked at.
            if (auto* round = dynamic_cast<CRoundShapePathGear*>(shape)) {
                EXPECT_EQ(round->m_dRoundness, e.roundness);
            }
        }
        EXPECT_EQ(element->m_dStrokeWidth, e.stroke);
        // Without a stroke the row has no colour to compare, so the stroke paint is left out.
        if (e.stroke > 0) {
            EXPECT_EQ(element->m_StrokePaint.m_nKind, RenderPaint::kSolid);
            EXPECT_EQ(element->m_StrokePaint.m_crColor, e.strokeColor);
        }

        const RenderPaint& fill = element->m_FillPaint;
        EXPECT_EQ(element->m_bFilled, 1);
        EXPECT_EQ(fill.m_nKind, e.fillKind);
        // Only the values that belong to the fill's kind are compared. Button 1, for example, is a
        // gradient with preset 8 and mode 3, and its colour and image columns are fillers.
        switch (e.fillKind) {
        case RenderPaint::kSolid:
            EXPECT_EQ(fill.m_crColor, e.color);
            break;
        case RenderPaint::kGradient:
            // Compares the gradient's contents with the application's list, which therefore has to
            // be built first. Text 8 uses index 32, so the list needs at least 33 entries.
            EXPECT_TRUE(fill.m_Gradient == m_app.m_GradientPresets[size_t(e.preset)]);
            EXPECT_EQ(fill.m_nAngle, e.angle);
            EXPECT_EQ(fill.m_nReverse, e.reverse);
            EXPECT_EQ(fill.m_nGradientMode, e.mode);
            break;
        case RenderPaint::kImage:
            EXPECT_EQ(ImageNumber(fill.GetImage()), e.image);
            break;
        case RenderPaint::kPattern:
            EXPECT_EQ(ImageNumber(fill.GetPattern()), e.image);
            break;
        }

        EXPECT_EQ(element->m_nBevelOn, e.bevelOn);
        // Text 8 is the one preset without a bevel; its angles and width are not checked.
        if (e.bevelOn) {
            EXPECT_EQ(element->m_nBevelAzimuth, e.azimuth);
            EXPECT_EQ(element->m_nBevelElevation, e.elevation);
            EXPECT_EQ(element->m_nBevelWidth, e.bevelWidth);
        }
        // Checked for each row, so a texture on a preset that should have none fails as well.
        EXPECT_EQ(ImageNumber(element->GetTexture()), e.texture);

        const CDibObject& object = *made.object();
        EXPECT_EQ(object.m_nShadowStyle, e.style);
        // A new object supplies the reference values for the presets without a shadow.
        const CDibObject defaults;
        if (e.style == CDibObject::kDropShadow) {
            EXPECT_EQ(object.m_nDropSize, e.shadowSize);
            EXPECT_EQ(object.m_nDropSpread, e.spread);
            // Size, spread and colour have separate fields for shadow and glow, but both styles
            // share this transparency.
            EXPECT_EQ(object.m_byShadowTransparency, e.transparency);
            EXPECT_EQ(object.m_crDropColor, e.shadowColor);
            EXPECT_EQ(object.m_nDistance, e.distanceOrRange);
            EXPECT_EQ(object.m_nAngle, e.shadowAngle);
        } else if (e.style == CDibObject::kOuterGlow) {
            EXPECT_EQ(object.m_nGlowSize, e.shadowSize);
            EXPECT_EQ(object.m_nGlowSpread, e.spread);
            EXPECT_EQ(object.m_byShadowTransparency, e.transparency);
            EXPECT_EQ(object.m_crGlowColor, e.shadowColor);
            EXPECT_EQ(object.m_nGlowRange, e.distanceOrRange);
        } else {
            // With neither shadow nor glow, the preset must have left these fields as a new object
            // has them.
            EXPECT_EQ(object.m_byShadowTransparency, defaults.m_byShadowTransparency);
            EXPECT_EQ(object.m_nDistance, defaults.m_nDistance);
            EXPECT_EQ(object.m_crGlowColor, defaults.m_crGlowColor);
        }
    }
}

TEST_F(PresetObjects, TwoCallsShareNothing) {
    for (const SExpected& e : kPresets) {
        SCOPED_TRACE(e.name);
        // Both items must be alive at the same time. If the first were released before the second
        // was made, its memory could be reused, and equal addresses would prove nothing.
        SItem a(e.make()), b(e.make());
        EXPECT_NE(a.object(), b.object());
        EXPECT_NE(a.element(), b.element());
        EXPECT_NE(a.element()->GetPathGear(), b.element()->GetPathGear());
        // A count of 1 means that the item is the sole holder of its object, and the next line
        // checks the same for the object and its element. A template kept elsewhere would raise
        // it.
        EXPECT_EQ(a.object()->GetRefCount(), 1);
        EXPECT_EQ(a.element()->GetRefCount(), 1);
        // Presets without a texture give null here and have nothing to compare.
        if (CImageSource* texture = a.element()->GetTexture()) {
            EXPECT_NE(texture, b.element()->GetTexture()) << "a new source per use";
            EXPECT_EQ(texture->GetRefCount(), 1);
        }
        // Takes the image if the fill has one, otherwise the pattern; solid and gradient fills are
        // expected to give null for both.
        const CImageSource* fillA = a.element()->m_FillPaint.GetImage()
                                        ? a.element()->m_FillPaint.GetImage()
                                        : a.element()->m_FillPaint.GetPattern();
        const CImageSource* fillB = b.element()->m_FillPaint.GetImage()
                                        ? b.element()->m_FillPaint.GetImage()
                                        : b.element()->m_FillPaint.GetPattern();
        // Two fills without a source would both be null and so compare equal, which is no sharing.
        if (fillA) {
            EXPECT_NE(fillA, fillB);
        }
    }
}

// Indexes count from 0 while the presets' names count from 1, so index 0 is text 1 or button 1.
TEST_F(PresetObjects, IndexSelectorsCoverZeroToSeven) {
    for (int i = 0; i < 8; ++i) {
        SItem text(CreatePresetTextByIndex(i)), button(CreatePresetButtonByIndex(i));
        ASSERT_TRUE(text.item && button.item) << i;
        EXPECT_EQ(dynamic_cast<CTextContent*>(text.element()->GetPathGear())->m_Runs[0].m_nSize,
                  kPresets[i].size);
        // Button index 0 is found in row 8, just after the eight texts.
        EXPECT_EQ(button.element()->GetPathGear()->GetType(), kPresets[8 + i].kind);
    }
    // Covers the values next to both ends of the range and one far beyond. Null comes back, so
    // there is no item to hold or release.
    for (int i : {-1, 8, 1000}) {
        EXPECT_EQ(CreatePresetTextByIndex(i), nullptr) << i;
        EXPECT_EQ(CreatePresetButtonByIndex(i), nullptr) << i;
    }
}

// Runs without the fixture, so no pictures are installed. The gradients are still built, because
// text 1 at the end takes its fill from them.
TEST(PresetObjectsWithoutLibrary, MissingImagesAreNamedWithoutPixels) {
    CVantoraApp app;
    app.BuildGradientPresets();
    SItem button(CreatePresetButton3());
    ASSERT_TRUE(button.item) << "the object is still made";
    EXPECT_EQ(button.element()->m_FillPaint.m_nKind, RenderPaint::kImage);
    // The number survives although the picture cannot be loaded, so the source still tells which
    // image it wants; GetImage on it gives null.
    EXPECT_EQ(ImageNumber(button.element()->m_FillPaint.GetImage()), 187);
    EXPECT_EQ(button.element()->m_FillPaint.GetImage()->GetImage(), nullptr);
    EXPECT_TRUE(button.item->LacksBuiltinImage());
    // Button 3 lacks its fill image; this preset also names a texture, so the same is checked for
    // that kind of source.
    SItem text(CreatePresetText7());
    EXPECT_EQ(ImageNumber(text.element()->GetTexture()), 204);
    EXPECT_EQ(text.element()->GetTexture()->GetImage(), nullptr);
    EXPECT_TRUE(text.item->LacksBuiltinImage());
    // The counter-example: text 1 has a gradient fill and no texture, so it must not be reported
    // as lacking a picture.
    SItem plain(CreatePresetText1());
    EXPECT_FALSE(plain.item->LacksBuiltinImage()) << "a gradient needs no picture";
}
