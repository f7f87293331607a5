// Object items: references to their drawables, size, hit tests at the edges, and drawing at
// each zoom with shadow and transparency.
#include "ObjectTestUtil.h"

#include "dib/Compositing.h"
#include "model/app/VantoraApp.h"
#include "model/object/DefaultNames.h"

#include <gtest/gtest.h>

namespace {

// Runs the test body with the processor flag set each way.
class BothBlends : public ::testing::TestWithParam<BOOL> {
protected:
    // The flag is a global read when drawing picks its blend routine. It is saved here and put
    // back in TearDown, so that later tests in the same process do not inherit this parameter.
    void SetUp() override {
        m_saved = g_bMmxAvailable;
        g_bMmxAvailable = GetParam();
    }
    void TearDown() override { g_bMmxAvailable = m_saved; }
    BOOL m_saved = FALSE;
};

// The canvas pixels that are not white, as a map of "x,y" to colour.
std::vector<std::pair<POINT, uint32_t>> Marked(const BITMAPINFOHEADER* dib) {
    std::vector<std::pair<POINT, uint32_t>> out;
    for (int y = 0; y < dib->biHeight; ++y)
        for (int x = 0; x < dib->biWidth; ++x)
            if (GetPx(dib, x, y) != kWhite)
                out.push_back({POINT{x, y}, GetPx(dib, x, y)});
    return out;
}

// Every pixel of the rectangle has the colour and nothing outside it is marked.
void ExpectOnly(const BITMAPINFOHEADER* dib, RECT r, uint32_t colour) {
    // The loop rejects marks outside the rectangle or of the wrong colour, and the count below
    // rejects gaps. The rectangle (3, 2, 5, 4), for example, needs exactly 4 marked pixels. The
    // colour must not be white, since white pixels count as unmarked.
    for (const auto& [p, c] : Marked(dib)) {
        EXPECT_TRUE(p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            << p.x << "," << p.y;
        EXPECT_EQ(c, colour) << p.x << "," << p.y;
    }
    EXPECT_EQ(Marked(dib).size(), size_t((r.right - r.left) * (r.bottom - r.top)));
}

TEST(ObjItem, CopyAssignAndSetObjectCountReferences) {
    bool gone = false;
    auto* object = new ProbeObject(&gone);
    Ref<CObjItem> item = Hold(NewItem(object, 3, 4, 17));
    // Set although the drawable decides the reported size, so that the copy below can be seen to
    // carry the item's own field.
    item->m_nWidth = 5;
    EXPECT_EQ(object->GetRefCount(), 1);
    {
        Ref<CObjItem> copy = Hold(new CObjItem(*item));
        EXPECT_EQ(copy->GetRefCount(), 1); // held once here: the copy starts at 0
        EXPECT_EQ(object->GetRefCount(), 2);
        EXPECT_EQ(copy->m_nX, 3);
        EXPECT_EQ(copy->m_nTransparency, 17);
        EXPECT_EQ(copy->m_nWidth, 5);

        Ref<CObjItem> other = Hold(new CObjItem);
        other->Assign(*item);
        EXPECT_EQ(other->GetObject(), object);
        // The original, the copy and the assigned item each hold the drawable. The two inner ones
        // give their references back at the end of the block.
        EXPECT_EQ(object->GetRefCount(), 3);
    }
    EXPECT_EQ(object->GetRefCount(), 1);
    // Setting the same drawable again keeps it alive.
    item->SetObject(object);
    EXPECT_FALSE(gone);
    item->SetObject(nullptr);
    EXPECT_TRUE(gone);
}

TEST(ObjItem, DrawableOutlivesItemWhileHeldElsewhere) {
    bool itemGone = false, objectGone = false;
    auto* object = new ProbeObject(&objectGone);
    Ref<CDibObject> undo = Hold<CDibObject>(object);
    auto* item = new ProbeItem(&itemGone);
    item->SetObject(object);
    // The pair takes the count from 0 to 1 and back to 0, which destroys the item. Its destructor
    // releases the drawable, leaving only the reference named undo.
    item->AddRef();
    item->Release();
    EXPECT_TRUE(itemGone);
    EXPECT_FALSE(objectGone);
    EXPECT_EQ(object->GetRefCount(), 1);
    undo.reset();
    EXPECT_TRUE(objectGone);
}

TEST(ObjItem, SizeComesFromTheDrawable) {
    Ref<CObjItem> item = Hold(new CObjItem);
    // The item's own width and height count only while it has no drawable; once one is set, its 3
    // x 2 image replaces the 9 x 8 given here.
    item->m_nWidth = 9;
    item->m_nHeight = 8;
    int w = 0, h = 0;
    item->GetSize(&w, &h);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 8);
    item->SetObject(NewSolidObject(3, 2, kRed));
    item->GetSize(&w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST(ObjItem, HitTestAtEdgesAndTransparentPixels) {
    // 4 x 3 at (10, 20) with a transparent pixel at (1, 1).
    DibPtr image = Filled32(4, 3, kRed);
    // Only the alpha is cleared and the red stays, so the miss at (11, 21) must come from alpha.
    // The right and bottom edges are exclusive: x runs from 10 to 13 and y from 20 to 22.
    SetPx(image.get(), 1, 1, 0x00FF0000);
    auto* object = new CDibObject;
    object->SetBitmap(image.release());
    Ref<CObjItem> item = Hold(NewItem(object, 10, 20));
    const struct {
        POINT p;
        bool hit;
    } cases[] = {
        {{10, 20}, true},  {{13, 22}, true}, {{14, 20}, false}, {{10, 19}, false},
        {{10, 23}, false}, {{9, 21}, false}, {{11, 21}, false}, // transparent pixel
        {{12, 21}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;

    // Without a drawable the item's own box counts.
    Ref<CObjItem> box = Hold(new CObjItem);
    // The box covers -2 and -1 on both axes, which checks that negative positions work and that 0
    // is already outside.
    box->m_nX = -2;
    box->m_nY = -2;
    box->m_nWidth = 2;
    box->m_nHeight = 2;
    EXPECT_TRUE(box->HitTest(POINT{-1, -1}));
    EXPECT_FALSE(box->HitTest(POINT{0, -1}));
    // A drawable whose render yielded nothing is never hit.
    Ref<CObjItem> empty = Hold(NewItem(new CDibObject, 0, 0));
    EXPECT_FALSE(empty->HitTest(POINT{0, 0}));
}

TEST_P(BothBlends, DrawAtEachZoom) {
    const struct {
        int zoom;
        POINT pos;
        RECT expected;
    } cases[] = {
        {1, {3, 2}, {3, 2, 5, 4}},  {2, {3, 2}, {6, 4, 10, 8}}, {3, {1, 1}, {3, 3, 9, 9}},
        {-2, {4, 2}, {2, 1, 3, 2}}, {-2, {5, 7}, {2, 3, 3, 4}}, // the rectangle starts at (5 / 2, 7
                                                                // / 2)
    };
    // A positive zoom multiplies: at 2, position (3, 2) becomes (6, 4) and the 2 x 2 image becomes
    // 4 x 4, ending at (10, 8). A negative zoom divides: at -2, (4, 2) becomes (2, 1) and the
    // image shrinks to one pixel.
    for (const auto& c : cases) {
        Ref<CObjItem> item = Hold(NewItem(NewSolidObject(2, 2, kRed), c.pos.x, c.pos.y));
        DibPtr canvas = Filled32(12, 12, kWhite);
        item->Draw(canvas.get(), POINT{0, 0}, c.zoom);
        SCOPED_TRACE(c.zoom);
        ExpectOnly(canvas.get(), c.expected, kRed);
    }
}

TEST_P(BothBlends, DrawHonoursTheCanvasPosition) {
    // The canvas shows the banner from (4, 4) on, at zoom 2 in enlarged units.
    Ref<CObjItem> item = Hold(NewItem(NewSolidObject(2, 2, kRed), 3, 3));
    DibPtr canvas = Filled32(8, 8, kWhite);
    // The canvas position is subtracted after enlarging: 3 * 2 - 4 = 2. The image is 4 pixels wide
    // at this zoom, so it ends at 6. Subtracting before enlarging would give -2.
    item->Draw(canvas.get(), POINT{4, 4}, 2);
    ExpectOnly(canvas.get(), RECT{2, 2, 6, 6}, kRed);
}

TEST_P(BothBlends, ShadowLiesOffsetByItsDistance) {
    // Light from the right, no blur, an opaque shadow: the shadow sits 3 pixels to the left.
    auto* object = new CDibObject;
    object->m_nShadowStyle = CDibObject::kDropShadow;
    object->m_nAngle = 0;
    object->m_nDistance = 3;
    object->m_nDropSize = 0;
    object->m_byShadowTransparency = 0;
    object->SetBitmap(Filled32(2, 2, kRed).release());
    Ref<CObjItem> item = Hold(NewItem(object, 6, 1));
    for (int zoom : {1, 2}) {
        DibPtr canvas = Filled32(20, 10, kWhite);
        item->Draw(canvas.get(), POINT{0, 0}, zoom);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                // Maps a canvas pixel back to unzoomed units, so one set of expected ranges serves
                // both zooms. At zoom 2, columns 6 to 9 map to 3 and 4, the shadow, and columns 12
                // to 15 map to 6 and 7, the image.
                const int bx = x / zoom, by = y / zoom;
                uint32_t want = kWhite;
                if (by >= 1 && by < 3 && bx >= 3 && bx < 5)
                    want = kBlack;
                if (by >= 1 && by < 3 && bx >= 6 && bx < 8)
                    want = kRed;
                EXPECT_EQ(GetPx(canvas.get(), x, y), want) << zoom << ": " << x << "," << y;
            }
    }
}

TEST_P(BothBlends, TransparencyIsSubtractedFromAlpha) {
    // Alpha 0x80 is 128, and 128 - 128 leaves nothing to blend.
    Ref<CObjItem> item = Hold(NewItem(NewSolidObject(1, 1, 0x80FF0000), 0, 0, 128));
    DibPtr canvas = Filled32(1, 1, kWhite);
    item->Draw(canvas.get(), POINT{0, 0}, 1);
    EXPECT_EQ(GetPx(canvas.get(), 0, 0), kWhite); // alpha 128 is not above 128
    item->m_nTransparency = 255;
    item->GetObject()->SetBitmap(Filled32(1, 1, kRed).release());
    item->Draw(canvas.get(), POINT{0, 0}, 1);
    EXPECT_EQ(GetPx(canvas.get(), 0, 0), kWhite);
    // A transparency beyond 255 from a damaged file draws nothing either.
    item->m_nTransparency = 100000;
    item->Draw(canvas.get(), POINT{0, 0}, 1);
    EXPECT_EQ(GetPx(canvas.get(), 0, 0), kWhite);
    // The same item and bitmap draw fully once the transparency is gone, so the blank results
    // above came from the transparency alone.
    item->m_nTransparency = 0;
    item->Draw(canvas.get(), POINT{0, 0}, 1);
    EXPECT_EQ(GetPx(canvas.get(), 0, 0), kRed);
}

TEST_P(BothBlends, ShadowThresholdCombinesBothTransparencies) {
    // Shadow transparency 64 and item transparency 128: the shadow's opaque alpha is reduced by
    // 255 - 191 * 127 / 255 = 160, exactly as a threshold of 160 would.
    auto* object = new CDibObject;
    object->m_nShadowStyle = CDibObject::kDropShadow;
    object->m_nAngle = 0;
    object->m_nDistance = 2;
    object->m_nDropSize = 0;
    object->SetBitmap(Filled32(1, 1, kRed).release());
    // The shadow's 64 is not set above, so the test relies on the drawable's default. The
    // opacities are 255 - 64 = 191 and 255 - 128 = 127; their product over 255 is 95 in whole
    // numbers, and 255 - 95 = 160.
    Ref<CObjItem> item = Hold(NewItem(object, 2, 0, 128));
    DibPtr canvas = Filled32(3, 1, kWhite);
    item->Draw(canvas.get(), POINT{0, 0}, 1);
    // Repeats the drawing by hand with the same blend routine: the shadow first at x = 2 - 2 = 0,
    // then the bitmap at x = 2 with the item's own 128.
    DibPtr expected = Filled32(3, 1, kWhite);
    (g_bMmxAvailable ? BlendDibMmx : BlendDib)(expected.get(), POINT{0, 0},
                                               object->GetShadowBitmap(), POINT{0, 0}, 160);
    (g_bMmxAvailable ? BlendDibMmx : BlendDib)(expected.get(), POINT{0, 0}, object->GetBitmap(),
                                               POINT{2, 0}, 128);
    EXPECT_EQ(Pixels(canvas.get()), Pixels(expected.get()));
    // Guards against a comparison of two blank canvases: the shadow must have left a visible mark.
    EXPECT_NE(GetPx(canvas.get(), 0, 0), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Blends, BothBlends, ::testing::Values(FALSE, TRUE),
                         [](const auto& info) { return info.param ? "Mmx" : "Plain"; });

TEST(ObjItem, NoDrawableDrawsNothing) {
    Ref<CObjItem> item = Hold(new CObjItem);
    DibPtr canvas = Filled32(2, 2, kWhite);
    item->Draw(canvas.get(), POINT{0, 0}, 1);
    EXPECT_TRUE(Marked(canvas.get()).empty());
    // Starts at ones, so the zeros checked below must have been written by the call.
    double b[4] = {1, 1, 1, 1};
    item->GetOutlineBounds(b);
    EXPECT_EQ(b[0] + b[1] + b[2] + b[3], 0.0);
    item->OffsetOutline(POINT{1, 1});
}

TEST(ObjItem, OffsetOutlineMovesTheContentOnly) {
    DibPtr image = Filled32(2, 2, kRed);
    auto* element = new CFixedElement(image.get());
    element->SetPathGear(NewBox(10, 20, 4, 6));
    // The outline is 4 wide, so at scale 2 it spans 8 and its right edge moves from 14 to 18.
    element->m_dScaleX = 2;
    auto* object = new CDibObject(1);
    object->SetContent(element);
    Ref<CObjItem> item = Hold(NewItem(object, 10, 20));
    double b[4];
    item->GetOutlineBounds(b);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[2], 18); // scaled about the left edge
    // Shifts the content's outline, giving 10 + 5 = 15 and 20 - 5 = 15. The item's position stays
    // at 10, so moving an item on the banner needs its coordinates changed as well.
    item->OffsetOutline(POINT{5, -5});
    item->GetOutlineBounds(b);
    EXPECT_EQ(b[0], 15);
    EXPECT_EQ(b[1], 15);
    EXPECT_EQ(item->m_nX, 10);
}

TEST(DefaultNames, CountersRunOnAndNeverReset) {
    // The numbering lives in the application object, so a fresh one makes the names start at 1.
    CVantoraApp app;
    EXPECT_EQ(NewImageObjectName(), "Image - 1");
    EXPECT_EQ(NewImageObjectName(), "Image - 2");
    EXPECT_EQ(NewShapeObjectName(), "Shape - 1");
    // The shape name requested in between does not disturb the image numbering, as each kind has
    // its own counter.
    EXPECT_EQ(NewImageObjectName(), "Image - 3");
    EXPECT_EQ(NewTextObjectName(), "Text - 1");
    EXPECT_EQ(NewPolygonObjectName(), "Polygon - 1");
    EXPECT_EQ(NewSymbolObjectName(), "Symbol - 1");
    EXPECT_EQ(NewLineObjectName(), "Line - 1");
    EXPECT_EQ(NewCurveObjectName(), "Curve - 1");
    // The counter stores the next number to hand out: 4 after three image names.
    EXPECT_EQ(app.m_nImageNameCounter, 4);
}

} // namespace
