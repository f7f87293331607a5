// The drawable: its defaults, shadow and glow building and placing, image ownership, copies and
// default names.
#include "ObjectTestUtil.h"

#include "model/app/VantoraApp.h"
#include "model/outline/PathGearFactory.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 image with an opaque 2 x 2 square in its middle.
DibPtr CentreSquare() {
    // The surround is white with alpha 0, so only alpha sets the square apart as a silhouette.
    DibPtr dib = Filled32(4, 4, 0x00FFFFFF);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            SetPx(dib.get(), x, y, 0xFF0000FF);
    return dib;
}

int Alpha(const BITMAPINFOHEADER* dib, int x, int y) {
    return int(GetPx(dib, x, y) >> 24);
}

TEST(DibObject, Defaults) {
    Ref<CDibObject> o = Hold(new CDibObject);
    // Hold adds a reference, as the content test below shows by going from 1 to 2, so a new
    // drawable starts without one.
    EXPECT_EQ(o->GetRefCount(), 1);
    EXPECT_EQ(o->GetBitmap(), nullptr);
    EXPECT_EQ(o->GetWidth(), 0);
    EXPECT_EQ(o->m_nStoredValue, 5);
    EXPECT_EQ(o->m_nShadowStyle, CDibObject::kNoShadow);
    EXPECT_EQ(o->m_nDistance, 5);
    EXPECT_EQ(o->m_nAngle, 145);
    EXPECT_EQ(o->m_nDropSize, 5);
    EXPECT_EQ(o->m_nGlowRange, 50);
    EXPECT_EQ(o->m_byShadowTransparency, 64);
    // A COLORREF keeps red in its lowest byte: this is red F0, green F0, blue A7.
    EXPECT_EQ(o->m_crGlowColor, COLORREF(0xA7F0F0));
    EXPECT_EQ(o->m_nKeepRatio, 1);
    EXPECT_EQ(o->m_nKind, 0);
    EXPECT_EQ(Hold(new CDibObject(3))->m_nKind, 3);
}

TEST(DibObject, SetBitmapTakesSizeAndBits) {
    Ref<CDibObject> o = Hold(new CDibObject);
    // The drawable takes over the released image. The raw pointer is kept only to compare
    // addresses.
    BITMAPINFOHEADER* image = Filled32(7, 3, 0xFF112233).release();
    o->SetBitmap(image);
    EXPECT_EQ(o->GetBitmap(), image);
    EXPECT_EQ(o->GetWidth(), 7);
    EXPECT_EQ(o->GetHeight(), 3);
    EXPECT_EQ(o->GetBitCount(), 32);
    EXPECT_EQ(o->GetBits(), GetDibImageBits(image));
    double w = 0, h = 0;
    o->GetSize(&w, &h);
    EXPECT_EQ(w, 7.0);
    EXPECT_EQ(h, 3.0);
    // Handing the same image again must not free it.
    o->SetBitmap(image);
    // Reads the last column of the last row, which needs the whole 7 x 3 block to be still there.
    EXPECT_EQ(GetPx(o->GetBitmap(), 6, 2), 0xFF112233u);
}

// The expected offsets follow x = -size - int(distance * cos + 0.5) and y = -size + int(distance *
// sin + 0.5). For 145, 5, 5 the cosine term is -4.10, which becomes -3, so x = -5 + 3 = -2. The
// sine term is 2.87, which becomes 3, so y = -2. For 270 and 4 the sine term is -4, and int(-3.5)
// gives -3.
TEST(DibObject, ShadowOffsetByAngleDistanceAndSize) {
    struct Case {
        int angle, distance, size, x, y;
    };
    const Case cases[] = {
        {145, 5, 5, -2, -2}, // the defaults: 3 right and 3 down of centred
        {0, 10, 5, -15, -5}, // light from the right: 10 to the left
        {90, 4, 0, 0, 4},    // light from above: straight down
        {270, 4, 0, 0, -3},  // the half is added before truncating towards zero
        {0, 0, 3, -3, -3},   // no distance: centred
    };
    for (const Case& c : cases) {
        Ref<CDibObject> o = Hold(new CDibObject);
        o->m_nShadowStyle = CDibObject::kDropShadow;
        o->m_nAngle = c.angle;
        o->m_nDistance = c.distance;
        o->m_nDropSize = c.size;
        // The settings come first because SetBitmap builds and places the shadow from them.
        o->SetBitmap(CentreSquare().release());
        ASSERT_NE(o->GetShadowBitmap(), nullptr);
        // The shadow gets a margin of the drop size on each side: with size 5 it is 4 + 2 * 5 = 14
        // wide.
        EXPECT_EQ(o->GetShadowBitmap()->biWidth, 4 + 2 * c.size);
        EXPECT_EQ(o->GetShadowBitmap()->biHeight, 4 + 2 * c.size);
        EXPECT_EQ(o->m_nShadowOffsetX, c.x) << c.angle << " " << c.distance;
        EXPECT_EQ(o->m_nShadowOffsetY, c.y) << c.angle << " " << c.distance;
    }
}

TEST(DibObject, DropShadowIsTheSilhouetteInTheDropColour) {
    Ref<CDibObject> o = Hold(new CDibObject);
    o->m_nShadowStyle = CDibObject::kDropShadow;
    // Size 0 means no margin and no blur, so shadow pixels have the same coordinates as image
    // pixels.
    o->m_nDropSize = 0;
    o->m_crDropColor = RGB(1, 2, 3);
    o->SetBitmap(CentreSquare().release());
    const BITMAPINFOHEADER* s = o->GetShadowBitmap();
    ASSERT_NE(s, nullptr);
    // The byte order turns round between the two forms: RGB(1, 2, 3) is 0x030201 as a COLORREF but
    // 0x010203 in a pixel.
    EXPECT_EQ(GetPx(s, 1, 1), 0xFF010203u);
    // Transparent pixels carry the drop colour as well, and only their alpha differs.
    EXPECT_EQ(GetPx(s, 0, 0), 0x00010203u);
}

TEST(DibObject, DropSpreadGrowsInsteadOfBlurring) {
    // Spread 100: grown by the whole size and hard-edged.
    Ref<CDibObject> grown = Hold(new CDibObject);
    grown->m_nShadowStyle = CDibObject::kDropShadow;
    grown->m_nDropSpread = 100;
    grown->SetBitmap(CentreSquare().release());
    const BITMAPINFOHEADER* g = grown->GetShadowBitmap();
    ASSERT_NE(g, nullptr);
    // The square lies at (6..7, 6..7) of the 14 x 14 shadow.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            // The default size of 5 shifts the square from 1..2 in the image to 6..7 in the
            // shadow. A hard edge means no alpha between 0 and 255.
            const int a = Alpha(g, x, y);
            EXPECT_TRUE(a == 0 || a == 255) << x << "," << y << " " << a;
        }
    EXPECT_EQ(Alpha(g, 1, 6), 255);  // 5 to the left of the square
    EXPECT_EQ(Alpha(g, 12, 7), 255); // 5 to the right
    // Column 0 is 6 away from the square's left edge at 6, one more than it grows.
    EXPECT_EQ(Alpha(g, 0, 6), 0);

    // Spread 0: blurred only, soft all round.
    Ref<CDibObject> soft = Hold(new CDibObject);
    soft->m_nShadowStyle = CDibObject::kDropShadow;
    soft->SetBitmap(CentreSquare().release());
    const BITMAPINFOHEADER* b = soft->GetShadowBitmap();
    EXPECT_GT(Alpha(b, 6, 6), 0);
    // The 2 x 2 square is small against the blur, so even its own pixels lose alpha to the
    // surround, while (4, 6), two pixels outside, gains some.
    EXPECT_LT(Alpha(b, 6, 6), 255);
    EXPECT_GT(Alpha(b, 4, 6), 0);
}

TEST(DibObject, GlowSurroundsTheObjectOnly) {
    Ref<CDibObject> o = Hold(new CDibObject);
    o->m_nShadowStyle = CDibObject::kOuterGlow;
    o->m_crGlowColor = RGB(10, 20, 30);
    o->SetBitmap(CentreSquare().release());
    const BITMAPINFOHEADER* glow = o->GetShadowBitmap();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->biWidth, 14);
    EXPECT_EQ(glow->biHeight, 14);
    // The glow is centred: its offset is minus the margin, although the distance of 5 and angle of
    // 145 are still set and would shift a drop shadow to -2.
    EXPECT_EQ(o->m_nShadowOffsetX, -5);
    EXPECT_EQ(o->m_nShadowOffsetY, -5);
    // Knocked out where the object is, shining just outside it.
    EXPECT_EQ(Alpha(glow, 6, 6), 0);
    EXPECT_GT(Alpha(glow, 5, 6), 0);
    // The alpha is masked off because the glow's strength varies, while its colour is fixed: 10,
    // 20, 30 is 0A, 14, 1E.
    EXPECT_EQ(GetPx(glow, 5, 6) & 0xFFFFFF, 0x0A141Eu);
}

TEST(DibObject, StyleNoneAndNullImageKeepWhatTheySay) {
    Ref<CDibObject> o = Hold(new CDibObject);
    o->m_nShadowStyle = CDibObject::kDropShadow;
    o->SetBitmap(CentreSquare().release());
    const BITMAPINFOHEADER* shadow = o->GetShadowBitmap();
    ASSERT_NE(shadow, nullptr);
    // A render that yields nothing clears the image and leaves the shadow.
    o->SetBitmap(nullptr);
    EXPECT_EQ(o->GetBitmap(), nullptr);
    EXPECT_EQ(o->GetBits(), nullptr);
    EXPECT_EQ(o->GetWidth(), 0);
    EXPECT_EQ(o->GetHeight(), 0);
    // The same address shows that the old shadow was neither freed nor rebuilt.
    EXPECT_EQ(o->GetShadowBitmap(), shadow);
    // Style none: no shadow image, the offset stays.
    o->m_nShadowStyle = CDibObject::kNoShadow;
    o->SetBitmap(CentreSquare().release());
    EXPECT_EQ(o->GetShadowBitmap(), nullptr);
    EXPECT_EQ(o->m_nShadowOffsetX, -2);
    o->UpdateShadowOffset();
    EXPECT_EQ(o->m_nShadowOffsetX, -2);
}

TEST(DibObject, ShadowFromDamagedSettingsFailsQuietly) {
    // Sizes a damaged file may hold: no shadow, no crash.
    for (int size : {-10, -3, INT32_MAX / 2}) {
        Ref<CDibObject> o = Hold(new CDibObject);
        o->m_nShadowStyle = CDibObject::kDropShadow;
        o->m_nDropSize = size;
        o->m_nDropSpread = 1000;
        o->SetBitmap(CentreSquare().release());
        EXPECT_EQ(o->GetShadowBitmap(), nullptr) << size;
        // A failed shadow must not cost the drawable its image.
        EXPECT_NE(o->GetBitmap(), nullptr);
    }
}

TEST(DibObject, CopyTakesSettingsNotName) {
    Ref<CDibObject> o = Hold(new CDibObject(1));
    o->m_strName = "Star";
    o->m_nStoredValue = 9;
    o->m_nShadowStyle = CDibObject::kDropShadow;
    o->m_nAngle = 10;
    o->m_crDropColor = 0x123456;
    o->m_nKeepRatio = 0;
    o->SetBitmap(CentreSquare().release());
    Ref<CDibObject> copy = Hold(new CDibObject(*o));
    // The reference count belongs to each object and is not copied: the copy has only the one from
    // Hold.
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(copy->m_strName, "");
    EXPECT_EQ(copy->m_nStoredValue, 9);
    EXPECT_EQ(copy->m_nAngle, 10);
    EXPECT_EQ(copy->m_crDropColor, COLORREF(0x123456));
    EXPECT_EQ(copy->m_nKeepRatio, 0);
    EXPECT_EQ(copy->m_nKind, 1);
    // Without content the image is duplicated, and the shadow built for it.
    ASSERT_NE(copy->GetBitmap(), nullptr);
    EXPECT_NE(copy->GetBitmap(), o->GetBitmap());
    // Equal pixels at different addresses: each drawable has its own block, so either can be
    // released first.
    EXPECT_EQ(Pixels(copy->GetBitmap()), Pixels(o->GetBitmap()));
    ASSERT_NE(copy->GetShadowBitmap(), nullptr);
    EXPECT_NE(copy->GetShadowBitmap(), o->GetShadowBitmap());
    // Angle 10 with distance 5 and size 5 gives x = -5 - int(4.92 + 0.5) = -10, so the copy has to
    // use the copied angle, not the default.
    EXPECT_EQ(copy->m_nShadowOffsetX, o->m_nShadowOffsetX);
}

TEST(DibObject, CopyEffectSettingsLeavesImagesAndName) {
    Ref<CDibObject> from = Hold(new CDibObject);
    from->m_nShadowStyle = CDibObject::kOuterGlow;
    from->m_nGlowSize = 7;
    from->m_nGlowRange = 80;
    from->m_byShadowTransparency = 3;
    from->m_strName = "A";
    Ref<CDibObject> to = Hold(new CDibObject);
    to->CopyEffectSettings(*from);
    EXPECT_EQ(to->m_nShadowStyle, CDibObject::kOuterGlow);
    EXPECT_EQ(to->m_nGlowSize, 7);
    EXPECT_EQ(to->m_nGlowRange, 80);
    EXPECT_EQ(to->m_byShadowTransparency, 3);
    EXPECT_EQ(to->m_strName, "");
    // Only settings were copied. Although the style is now a glow, no shadow is built for a
    // drawable that has no image.
    EXPECT_EQ(to->GetShadowBitmap(), nullptr);
}

TEST(DibObject, ContentIsHeldOnceAndReleasedWithTheDrawable) {
    bool elementGone = false, outlineGone = false;
    // Declared before the holders, so it is destroyed after them. The element gets a bare pointer,
    // and this variable goes on owning the image.
    DibPtr image = CentreSquare();
    auto* element = new CFixedElement(image.get(), &elementGone);
    element->SetPathGear(new ProbeOutline(&outlineGone));
    Ref<CElementBase> undo;
    {
        Ref<CDibObject> o = Hold(new CDibObject(1));
        o->SetContent(element);
        // Setting the same content again must neither add a reference nor drop the only one, which
        // would destroy the element while in use.
        o->SetContent(element);
        EXPECT_EQ(element->GetRefCount(), 1);
        undo = Hold<CElementBase>(element);
        EXPECT_EQ(element->GetRefCount(), 2);
    }
    EXPECT_FALSE(elementGone);
    EXPECT_FALSE(outlineGone);
    // The drawable's end dropped its reference, 2 to 1, and the undo reference keeps both the
    // element and its outline alive.
    EXPECT_EQ(element->GetRefCount(), 1);
    undo.reset();
    EXPECT_TRUE(elementGone);
    EXPECT_TRUE(outlineGone);
}

TEST(DibObject, SetContentReplacesTheReference) {
    DibPtr image = CentreSquare();
    bool firstGone = false, secondGone = false;
    Ref<CDibObject> o = Hold(new CDibObject(1));
    o->SetContent(new CFixedElement(image.get(), &firstGone));
    auto* second = new CFixedElement(image.get(), &secondGone);
    o->SetContent(second);
    // The first element had no other holder, so replacing it destroys it at once.
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(o->GetContent(), second);
    o->SetContent(nullptr);
    EXPECT_TRUE(secondGone);
}

TEST(DibObject, DefaultNamesByContent) {
    // The name counters live in the application object, so it must exist before GetDefaultName is
    // called.
    CVantoraApp app; // counters from 1
    struct Case {
        int type;
        const char* name;
    };
    // The order matters, since types share counters: Rectangle and Gear both count as shapes and
    // get 1 and 2, and the two curve types do the same. Reordering the rows changes the expected
    // numbers.
    const Case cases[] = {
        {PathGearType::Rectangle, "Shape - 1"}, {PathGearType::Gear, "Shape - 2"},
        {PathGearType::Line, "Line - 1"},       {PathGearType::Curve3, "Curve - 1"},
        {PathGearType::Curve4, "Curve - 2"},    {PathGearType::Polygon, "Polygon - 1"},
        {PathGearType::Text, "Text - 1"},       {PathGearType::FirstSymbol, "Symbol - 1"},
    };
    DibPtr image = CentreSquare();
    for (const Case& c : cases) {
        Ref<CDibObject> o = Hold(new CDibObject(1));
        auto* element = new CFixedElement(image.get());
        CPathGear* gear = CreatePathGearByType(c.type);
        ASSERT_NE(gear, nullptr) << c.type;
        element->SetPathGear(gear);
        o->SetContent(element);
        o->GetDefaultName();
        EXPECT_EQ(o->m_strName, c.name) << c.type;
    }
    // Images are named by kind alone; a shape drawable without content keeps its name.
    Ref<CDibObject> picture = Hold(new CDibObject(3));
    picture->GetDefaultName();
    EXPECT_EQ(picture->m_strName, "Image - 1");
    Ref<CDibObject> bare = Hold(new CDibObject(1));
    bare->m_strName = "Mine";
    bare->GetDefaultName();
    EXPECT_EQ(bare->m_strName, "Mine");
    // Two shape names were used, so the next is 3: the drawable without content took no number.
    EXPECT_EQ(app.m_nShapeNameCounter, 3);
}

TEST(DibObject, CombineTransparency) {
    EXPECT_EQ(CDibObject::CombineTransparency(0, 0), 0);
    EXPECT_EQ(CDibObject::CombineTransparency(64, 0), 64);
    EXPECT_EQ(CDibObject::CombineTransparency(0, 255), 255);
    // The opacities are multiplied: 191 * 127 = 24257, divided by 255 is 95 in whole numbers, and
    // 255 - 95 = 160.
    EXPECT_EQ(CDibObject::CombineTransparency(64, 128), 255 - (191 * 127) / 255);
    // Out-of-range values from a damaged file stay within the blends' range.
    EXPECT_EQ(CDibObject::CombineTransparency(-50, 300), 255);
}

} // namespace
