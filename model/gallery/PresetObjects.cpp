/*
 * Builds ready-made text and button items from short lists of values. Each factory fills an SText
 * or SButton for the outline and an SLook for the surface; MakeText or MakeButton turns the first
 * into an element with its outline, and FinishPreset adds the look and wraps the element in a
 * drawable and an item. Gradient fills read the application's preset list, so that list has to be
 * filled before a factory using one is called. Colours are COLORREF values with red in the low
 * byte.
 */
#include "model/gallery/PresetObjects.h"

#include "model/app/VantoraApp.h"
#include "model/element/ShapeElement.h"
#include "model/image/ResourceImages.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/RoundShapes.h"
#include "model/text/TextContent.h"

#include <array>

namespace {

// The kind decides which other fields ApplyFill reads; the builder functions below leave the
// unused ones zero.
struct SFill {
    int32_t kind;    // RenderPaint kind
    COLORREF color;  // solid
    int gradient;    // preset index
    int32_t angle;   // gradient
    int32_t reverse; // gradient
    int32_t mode;    // gradient type
    int32_t image;   // image or pattern number
};

// With on at 0 the other three are ignored and the element keeps its own values.
struct SBevel {
    int32_t on;
    int32_t azimuth;
    int32_t elevation;
    int32_t width;
};

struct SShadow {
    int32_t style; // 0 none, 1 drop, 2 glow
    int32_t size;
    int32_t spread;
    BYTE transparency;
    COLORREF color;
    int32_t distanceOrRange; // drop: distance, glow: range
    int32_t angle;           // drop only
};

struct SText {
    const char* face;
    // 20 twips make a point, so 800 is 40 points.
    int32_t size; // twips
    int32_t bold;
    int32_t italic;
    int32_t spacing;
};

struct SButton {
    int kind;
    double left;
    double top;
    double roundness; // round rectangle and pill; < 0 keeps the kind's default
    double strokeWidth;
    COLORREF strokeColor;
};

struct SLook {
    SFill fill;
    SBevel bevel;
    int32_t texture; // 0: none
    SShadow shadow;
};

constexpr SShadow kNoShadow{0, 0, 0, 0, 0, 0, 0};

SShadow Drop(int32_t size, BYTE transparency, COLORREF color, int32_t distance, int32_t angle) {
    return {CDibObject::kDropShadow, size, 0, transparency, color, distance, angle};
}

SShadow Glow(int32_t size, int32_t spread, BYTE transparency, COLORREF color, int32_t range) {
    return {CDibObject::kOuterGlow, size, spread, transparency, color, range, 0};
}

SFill Solid(COLORREF color) {
    return {RenderPaint::kSolid, color, 0, 0, 0, 0, 0};
}

SFill Gradient(int preset, int32_t angle, int32_t reverse, int32_t mode) {
    return {RenderPaint::kGradient, 0, preset, angle, reverse, mode, 0};
}

SFill Image(int32_t number) {
    return {RenderPaint::kImage, 0, 0, 0, 0, 0, number};
}

SFill Pattern(int32_t number) {
    return {RenderPaint::kPattern, 0, 0, 0, 0, 0, number};
}

// Sets on to 1, so a preset without a bevel has to spell out its braces, as CreatePresetText8
// does.
SBevel Bevel(int32_t azimuth, int32_t elevation, int32_t width) {
    return {1, azimuth, elevation, width};
}

// The built-in picture, or a source of its number without pixels when it cannot be made, so that
// the preset still names it and the edit that adds it can refuse it (PresetObjectEdits.h).
CResImageSource* BuiltinPicture(int32_t number) {
    CResImageSource* source = CreateResImageSource(number);
    return source ? source : new CResImageSource(number);
}

void ApplyFill(RenderPaint& paint, const SFill& fill) {
    paint.m_nKind = fill.kind;
    switch (fill.kind) {
    case RenderPaint::kSolid:
        paint.m_crColor = fill.color;
        break;
    case RenderPaint::kGradient:
        // The index is used unchecked. The presets below go up to 32, so the list needs at least
        // 33 entries.
        paint.m_Gradient = AfxGetApp()->m_GradientPresets[static_cast<size_t>(fill.gradient)];
        paint.m_nAngle = fill.angle;
        paint.m_nReverse = fill.reverse;
        paint.m_nGradientMode = fill.mode;
        break;
    case RenderPaint::kImage:
        paint.SetImage(BuiltinPicture(fill.image));
        break;
    case RenderPaint::kPattern:
        paint.SetPattern(BuiltinPicture(fill.image));
        break;
    default:
        break;
    }
}

// Transparency goes into one field shared by both styles, while size, spread and colour have
// separate fields for each. Style 0 writes nothing but the style.
void ApplyShadow(CDibObject& object, const SShadow& shadow) {
    object.m_nShadowStyle = shadow.style;
    if (shadow.style == CDibObject::kDropShadow) {
        object.m_nDropSize = shadow.size;
        object.m_nDropSpread = shadow.spread;
        object.m_byShadowTransparency = shadow.transparency;
        object.m_crDropColor = shadow.color;
        object.m_nDistance = shadow.distanceOrRange;
        object.m_nAngle = shadow.angle;
    } else if (shadow.style == CDibObject::kOuterGlow) {
        object.m_nGlowSize = shadow.size;
        object.m_nGlowSpread = shadow.spread;
        object.m_byShadowTransparency = shadow.transparency;
        object.m_crGlowColor = shadow.color;
        object.m_nGlowRange = shadow.distanceOrRange;
    }
}

// The element's look, then the drawable and the item around it.
CObjItem* FinishPreset(CShapeElement* element, const SLook& look) {
    ApplyFill(element->m_FillPaint, look.fill);
    element->m_bFilled = 1;
    element->m_nBevelOn = look.bevel.on;
    if (look.bevel.on) {
        element->m_nBevelAzimuth = look.bevel.azimuth;
        element->m_nBevelElevation = look.bevel.elevation;
        element->m_nBevelWidth = look.bevel.width;
    }
    // A 0 must not reach BuiltinPicture, which returns a source for whatever number it gets.
    if (look.texture)
        element->SetTexture(BuiltinPicture(look.texture));

    // From here each object is handed to the one around it, element to drawable to item, so the
    // item is all the caller has to hold.
    auto* object = new CDibObject(CDibObject::kShape);
    ApplyShadow(*object, look.shadow);
    object->SetContent(element);

    auto* item = new CObjItem;
    item->m_nX = 0;
    item->m_nY = 0;
    item->SetObject(object);
    return item;
}

CObjItem* MakeText(const SText& text, const SLook& look) {
    auto* element = new CShapeElement;
    CTextRun run;
    run.m_strFaceName = text.face;
    run.m_nSize = text.size;
    run.m_bBold = text.bold;
    run.m_bItalic = text.italic;
    run.m_nSpacing = text.spacing;
    run.SetText(u"Text");
    auto* content = new CTextContent;
    // The first run has to exist already, since this assigns to it. RebuildOutline must follow, or
    // the outline would not reflect the new text and font.
    content->m_Runs[0] = run;
    content->RebuildOutline();
    element->SetPathGear(content);
    return FinishPreset(element, look);
}

CObjItem* MakeButton(const SButton& button, const SLook& look) {
    auto* element = new CShapeElement;
    CShapePathGear* outline = CreateShapePathGear(button.kind, 110.0, 41.0);
    outline->m_dLeft = button.left;
    outline->m_dTop = button.top;
    // 0 is a valid roundness, so a negative value marks that none is given. The cast lets a
    // roundness on an outline of another class pass without effect.
    if (button.roundness >= 0)
        if (auto* round = dynamic_cast<CRoundShapePathGear*>(outline))
            round->m_dRoundness = button.roundness;
    element->SetPathGear(outline);
    // Without a positive width the element's own stroke settings stay as constructed.
    if (button.strokeWidth > 0) {
        element->m_dStrokeWidth = button.strokeWidth;
        element->m_StrokePaint.m_nKind = RenderPaint::kSolid;
        element->m_StrokePaint.m_crColor = button.strokeColor;
    }
    return FinishPreset(element, look);
}

constexpr double kNoRoundness = -1;

} // namespace

// Read by position: gradient preset 1 at angle 0, reversed, mode 3; bevel azimuth 45, elevation
// 45, width 6; no texture; drop shadow of size 5, transparency 94, black, distance 5, angle 34.
// The text is 40 points, neither bold nor italic, with spacing 0.
CObjItem* CreatePresetText1() {
    return MakeText({"Babe Bamboo", 800, 0, 0, 0},
                    {Gradient(1, 0, 1, 3), Bevel(45, 45, 6), 0, Drop(5, 94, 0x000000, 5, 34)});
}

// The glow colour 0x00FFFF is yellow, not cyan: red and green are FF and blue is 0.
CObjItem* CreatePresetText2() {
    return MakeText({"Badgery", 1200, 0, 0, 0},
                    {Pattern(295), Bevel(194, 180, 5), 0, Glow(15, 0, 17, 0x00FFFF, 50)});
}

CObjItem* CreatePresetText3() {
    return MakeText({"Arial Black", 800, 1, 1, 0},
                    {Gradient(0, 225, 1, 2), Bevel(45, 45, 6), 211, Drop(5, 94, 0x000000, 8, 315)});
}

// As a COLORREF the fill is red 99, green FF, blue 33, and the glow 0xC00000 is a dark blue.
CObjItem* CreatePresetText4() {
    return MakeText({"Heavy Heap", 800, 0, 0, 6},
                    {Solid(0x33FF99), Bevel(315, 315, 6), 211, Glow(2, 0, 0, 0xC00000, 3)});
}

CObjItem* CreatePresetText5() {
    return MakeText({"Babe Bamboo", 800, 0, 1, 0},
                    {Pattern(311), Bevel(225, 225, 6), 0, Glow(12, 30, 0, 0x00FFFF, 45)});
}

CObjItem* CreatePresetText6() {
    return MakeText({"Badgery", 1200, 0, 0, 0},
                    {Image(156), Bevel(135, 135, 2), 0, Drop(8, 17, 0x000000, 8, 135)});
}

CObjItem* CreatePresetText7() {
    return MakeText({"Arial Black", 840, 0, 0, 0},
                    {Image(185), Bevel(315, 315, 6), 204, kNoShadow});
}

// The only preset with the bevel off. Its gradient index, 32, is the highest used.
CObjItem* CreatePresetText8() {
    return MakeText({"Heavy Heap", 1000, 0, 0, 8},
                    {Gradient(32, 173, 0, 3), {0, 0, 0, 0}, 0, Glow(2, 0, 0, 0x000000, 3)});
}

CObjItem* CreatePresetButton1() {
    return MakeButton({0, 0, 0, kNoRoundness, 0, 0},
                      {Gradient(8, 0, 0, 3), Bevel(90, 90, 6), 205, Drop(8, 64, 0, 8, 145)});
}

CObjItem* CreatePresetButton2() {
    return MakeButton({2, 0, 0, kNoRoundness, 0, 0},
                      {Solid(0x00FF99), Bevel(225, 225, 9), 216, Drop(8, 64, 0, 4, 45)});
}

CObjItem* CreatePresetButton3() {
    return MakeButton({11, 0, 0, 50.0, 0, 0}, {Image(187), Bevel(225, 225, 6), 0, kNoShadow});
}

CObjItem* CreatePresetButton4() {
    return MakeButton({1, 0, 0, 20.0, 0, 0},
                      {Solid(0x33CCFF), Bevel(199, 135, 5), 268, Drop(11, 64, 0, 5, 40)});
}

// Left and top of 2 are half the stroke width of 4; the buttons without a stroke start at 0, 0.
CObjItem* CreatePresetButton5() {
    return MakeButton({12, 2, 2, kNoRoundness, 4.0, 0x00FFC0},
                      {Gradient(21, 0, 0, 3), Bevel(185, 147, 9), 220, Drop(8, 64, 0, 5, 325)});
}

CObjItem* CreatePresetButton6() {
    return MakeButton({7, 2, 2, kNoRoundness, 4.0, 0xFF00FF},
                      {Image(188), Bevel(45, 45, 10), 0, kNoShadow});
}

CObjItem* CreatePresetButton7() {
    return MakeButton({2, 0, 0, kNoRoundness, 0, 0},
                      {Solid(0x33FF99), Bevel(45, 45, 8), 276, kNoShadow});
}

CObjItem* CreatePresetButton8() {
    return MakeButton({1, 0, 0, 20.0, 0, 0}, {Pattern(300), Bevel(45, 45, 10), 205, kNoShadow});
}

// The array position is the preset number less one: index 0 calls CreatePresetText1 and 7 calls
// CreatePresetText8. The range is tested first, as a negative index cast to size_t would be huge.
CObjItem* CreatePresetTextByIndex(int index) {
    static constexpr std::array<CObjItem* (*)(), 8> kFactories = {
        CreatePresetText1, CreatePresetText2, CreatePresetText3, CreatePresetText4,
        CreatePresetText5, CreatePresetText6, CreatePresetText7, CreatePresetText8};
    return index >= 0 && index < 8 ? kFactories[static_cast<size_t>(index)]() : nullptr;
}

CObjItem* CreatePresetButtonByIndex(int index) {
    static constexpr std::array<CObjItem* (*)(), 8> kFactories = {
        CreatePresetButton1, CreatePresetButton2, CreatePresetButton3, CreatePresetButton4,
        CreatePresetButton5, CreatePresetButton6, CreatePresetButton7, CreatePresetButton8};
    // The 8 here is tied to the array size; a longer array needs both numbers changed.
    return index >= 0 && index < 8 ? kFactories[static_cast<size_t>(index)]() : nullptr;
}
