// Frames: attributes, drawing every item at each zoom and at a scale, the true-alpha render,
// hit and handle tests among the items, moving the selection and duplicating.
#include "model/object/ObjectTestUtil.h"

#include "dib/Compositing.h"
#include "model/frame/AnimFrame.h"

#include <gtest/gtest.h>

namespace {

// A frame holding a 4 x 4 blue square at (2, 2) under a 2 x 2 red one at (4, 4).
Ref<CAnimFrame> TwoSquares() {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    frame->m_ObjList.AddTail(NewItem(NewSolidObject(4, 4, kBlue), 2, 2));
    frame->m_ObjList.AddTail(NewItem(NewSolidObject(2, 2, kRed), 4, 4));
    return frame;
}

// The colour the two squares give at banner pixel (x, y).
uint32_t TwoSquaresAt(int x, int y) {
    // Red is asked first because it lies on top: the squares share pixels 4 and 5 in both
    // directions, and blue would otherwise win there.
    if (x >= 4 && x < 6 && y >= 4 && y < 6)
        return kRed;
    if (x >= 2 && x < 6 && y >= 2 && y < 6)
        return kBlue;
    return kWhite;
}

// Runs each test once with g_bMmxAvailable off and once with it on, so that both ways of blending
// have to give the same pixels. The flag is global, so the old value is saved and put back for the
// tests that follow.
class FrameBlends : public ::testing::TestWithParam<BOOL> {
protected:
    void SetUp() override {
        m_saved = g_bMmxAvailable;
        g_bMmxAvailable = GetParam();
    }
    void TearDown() override { g_bMmxAvailable = m_saved; }
    BOOL m_saved = FALSE;
};

TEST(AnimFrame, DefaultsAndDisposal) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    EXPECT_EQ(frame->m_byControl, 8);
    EXPECT_EQ(frame->m_wDelay, 20);
    EXPECT_EQ(frame->m_byDescriptor, 0x80);
    EXPECT_EQ(frame->m_dwReserved, 0u);
    EXPECT_EQ(frame->GetFirstItem(), nullptr);
    // The disposal method sits in bits 2 to 4 of the control byte: 3 becomes 3 * 4 = 12 and
    // replaces the method 2 in the default 8. Clearing the same bits in 0xFF leaves 0xE3, so the
    // other bits must survive.
    frame->SetDisposalMethod(3);
    EXPECT_EQ(frame->m_byControl, 12);
    frame->m_byControl = 0xFF;
    frame->SetDisposalMethod(0);
    EXPECT_EQ(frame->m_byControl, 0xE3);
}

TEST_P(FrameBlends, DrawZoomedAtEachZoom) {
    Ref<CAnimFrame> frame = TwoSquares();
    // A positive zoom multiplies and a negative one divides, so -2 draws the 8 x 8 banner at 4 x
    // 4.
    for (int zoom : {1, 2, 3, -2}) {
        const int size = zoom > 0 ? 8 * zoom : 8 / -zoom;
        DibPtr canvas = Filled32(size, size, kWhite);
        frame->DrawZoomed(canvas.get(), POINT{0, 0}, zoom);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Goes back from the canvas to the banner: at zoom 3 column 7 shows banner column
                // 2, and at zoom -2 column 2 shows banner column 4. Reduced drawing thus picks
                // single pixels and does not average them.
                const int bx = zoom > 0 ? x / zoom : x * -zoom;
                const int by = zoom > 0 ? y / zoom : y * -zoom;
                EXPECT_EQ(GetPx(canvas.get(), x, y), TwoSquaresAt(bx, by))
                    << "zoom " << zoom << " at " << x << "," << y;
            }
    }
}

TEST_P(FrameBlends, ScaledDrawMatchesTheZoomsItStandsFor) {
    Ref<CAnimFrame> frame = TwoSquares();
    // A scale of 32768 stands for full size, so 16384 is half size and has to match zoom -2.
    const struct { int scale, zoom, size; } cases[] = {{32768, 1, 8}, {16384, -2, 4}};
    for (const auto& c : cases) {
        DibPtr scaled = Filled32(c.size, c.size, kWhite);
        DibPtr zoomed = Filled32(c.size, c.size, kWhite);
        frame->Draw(scaled.get(), c.scale);
        frame->DrawZoomed(zoomed.get(), POINT{0, 0}, c.zoom);
        EXPECT_EQ(Pixels(scaled.get()), Pixels(zoomed.get())) << c.scale;
    }
    // Twice the size: every banner pixel becomes 2 x 2 (columns are never rounded; rows are by
    // the plain variant, so compare columns along a row that both agree on).
    DibPtr big = Filled32(16, 16, kWhite);
    // Canvas row 8 is banner row 4, which crosses both squares: canvas columns 4 to 7 are blue and
    // 8 to 11 are red.
    frame->Draw(big.get(), 65536);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(GetPx(big.get(), x, 8), TwoSquaresAt(x / 2, 4)) << x;
}

TEST_P(FrameBlends, ShadowsAreDrawnBeneathTheirObjectsAtEveryZoom) {
    // Light from the right, distance 2, no blur, opaque: the shadow sits 2 pixels left.
    auto* object = new CDibObject;
    object->m_nShadowStyle = CDibObject::kDropShadow;
    object->m_nAngle = 0;
    object->m_nDistance = 2;
    object->m_nDropSize = 0;
    object->m_byShadowTransparency = 0;
    // The image is set after the shadow fields because no separate call to update the shadow
    // follows here. The object takes over the bitmap, hence the release.
    object->SetBitmap(Filled32(2, 2, kRed).release());
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    frame->m_ObjList.AddTail(NewItem(object, 4, 2));
    // Gives the expected colour for a banner pixel: red in columns 4 and 5, the opaque black
    // shadow in columns 2 and 3, white elsewhere. Object and shadow share rows 2 and 3, since the
    // light comes from the side.
    auto expect = [](int bx, int by) -> uint32_t {
        if (by < 2 || by >= 4)
            return kWhite;
        if (bx >= 4 && bx < 6)
            return kRed;
        return bx >= 2 && bx < 4 ? 0xFF000000 : kWhite;
    };
    for (int zoom : {1, 2, -2}) {
        const int size = zoom > 0 ? 8 * zoom : 4;
        DibPtr canvas = Filled32(size, size, kWhite);
        frame->DrawZoomed(canvas.get(), POINT{0, 0}, zoom);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int bx = zoom > 0 ? x / zoom : x * 2, by = zoom > 0 ? y / zoom : y * 2;
                EXPECT_EQ(GetPx(canvas.get(), x, y), expect(bx, by))
                    << zoom << ":" << x << "," << y;
            }
    }
    // The scaled Draw has to show the shadow too, so one pixel of the shadow and one of the object
    // are checked at full size.
    DibPtr thumb = Filled32(8, 8, kWhite);
    frame->Draw(thumb.get(), 32768);
    EXPECT_EQ(GetPx(thumb.get(), 2, 2), 0xFF000000u);
    EXPECT_EQ(GetPx(thumb.get(), 4, 2), kRed);
}

// The parameter also names the runs, so a failure tells whether the plain or the MMX variant went
// wrong.
INSTANTIATE_TEST_SUITE_P(Blends, FrameBlends, ::testing::Values(FALSE, TRUE),
                         [](const auto& info) { return info.param ? "Mmx" : "Plain"; });

TEST(AnimFrame, RenderToDibEmptyAndBackgroundOnly) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    // With no background and no items the result is still an image of the wanted size, with all 5
    // * 3 = 15 pixels fully transparent.
    DibPtr empty(frame->RenderToDib(nullptr, 5, 3));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->biWidth, 5);
    EXPECT_EQ(Pixels(empty.get()), std::vector<uint32_t>(15, 0u));

    // The background alone is copied, not blended: half-transparent pixels stay as they are.
    Ref<CObjItem> background = Hold(NewItem(NewSolidObject(5, 3, 0x80336699), 0, 0));
    DibPtr only(frame->RenderToDib(background.get(), 5, 3));
    EXPECT_EQ(Pixels(only.get()), std::vector<uint32_t>(15, 0x80336699u));
    // The background is only borrowed for the rendering: the test's own hold is the one reference
    // left.
    EXPECT_EQ(background->GetRefCount(), 1);
}

TEST(AnimFrame, RenderToDibComposesWithTrueAlpha) {
    Ref<CAnimFrame> frame = TwoSquares();
    // The first item is the bottom one, here the blue square. Transparency counts down from
    // opaque, so 55 gives alpha 255 - 55 = 200.
    frame->GetFirstItem()->m_nTransparency = 55; // the blue square at alpha 200
    Ref<CObjItem> background = Hold(NewItem(NewSolidObject(8, 8, 0xFF00FF00), 0, 0));
    DibPtr dib(frame->RenderToDib(background.get(), 8, 8));
    EXPECT_EQ(GetPx(dib.get(), 0, 0), 0xFF00FF00u);
    EXPECT_EQ(GetPx(dib.get(), 4, 4), kRed);
    // Blue at 200 over opaque green.
    const int a = 255, g = (55 * 255 * 255 / 255) / a, b = (200 * 255) / a;
    // The green keeps 55 parts of 255 and the blue gets 200, so the pixel is 0xFF0037C8. Over an
    // opaque background the result stays opaque.
    EXPECT_EQ(GetPx(dib.get(), 2, 2), 0xFF000000u | uint32_t(g) << 8 | uint32_t(b));
}

TEST(AnimFrame, RenderToDibCopiesAFirstShadowAndCompositesItsObject) {
    auto* object = new CDibObject;
    object->m_nShadowStyle = CDibObject::kDropShadow;
    object->m_nAngle = 0;
    object->m_nDistance = 1;
    object->m_nDropSize = 0;
    // The shadow colour has a blue of 200, or 0xC8, so it can be told from the red object. The
    // shadow's transparency keeps its default, which the expected alpha takes as 64: 255 - 64 =
    // 191 = 0xBF.
    object->m_crDropColor = RGB(0, 0, 200);
    object->SetBitmap(Filled32(2, 1, kRed).release());
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    frame->m_ObjList.AddTail(NewItem(object, 1, 0));
    DibPtr dib(frame->RenderToDib(nullptr, 4, 1));
    // The shadow (at 0..1) copied with alpha 255 - 64; the object (at 1..2) over it.
    EXPECT_EQ(GetPx(dib.get(), 0, 0), 0xBF0000C8u);
    // Shadow and object overlap in column 1, where the opaque red hides the shadow completely.
    EXPECT_EQ(GetPx(dib.get(), 1, 0), kRed);
    EXPECT_EQ(GetPx(dib.get(), 2, 0), kRed);
    EXPECT_EQ(GetPx(dib.get(), 3, 0), 0u);
}

TEST(AnimFrame, RenderToDibSkipsWhatHasNothingToShow) {
    // An item without drawable and one whose render yielded nothing: the next layer is the
    // first one and is copied.
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    frame->m_ObjList.AddTail(new CObjItem);
    frame->m_ObjList.AddTail(NewItem(new CDibObject, 0, 0));
    frame->m_ObjList.AddTail(NewItem(NewSolidObject(1, 1, 0x40102030), 0, 0));
    DibPtr dib(frame->RenderToDib(nullptr, 1, 1));
    EXPECT_EQ(GetPx(dib.get(), 0, 0), 0x40102030u);
}

TEST(AnimFrame, ItemFromPointFindsTheTopmost) {
    Ref<CAnimFrame> frame = TwoSquares();
    // The list runs from bottom to top, so the first item met is the lower square.
    auto it = frame->m_ObjList.begin();
    CObjItem* bottom = *it++;
    CObjItem* top = *it;
    // Both squares cover (4, 4), and the upper one wins; (2, 5) lies in the blue one alone. Column
    // 6 is already outside, because the right edge of each square, 2 + 4 and 4 + 2, does not
    // belong to it.
    EXPECT_EQ(frame->ItemFromPoint(POINT{4, 4}), top);
    EXPECT_EQ(frame->ItemFromPoint(POINT{2, 5}), bottom);
    EXPECT_EQ(frame->ItemFromPoint(POINT{6, 4}), nullptr);
}

// A frame with two items whose box outlines both have a handle at (10, 20).
Ref<CAnimFrame> TwoBoxes(CObjItem** lower, CObjItem** upper) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    // Both items get the same position and the same outline, so only selection and stacking can
    // decide between them. The pointers handed out are not references and stay good only while the
    // returned frame lives.
    for (CObjItem** out : {lower, upper}) {
        DibPtr image = Filled32(4, 4, kRed);
        auto* element = new CFixedElement(image.get());
        element->SetPathGear(NewBox(10, 20, 4, 4));
        auto* object = new CDibObject(1);
        object->SetContent(element);
        // The object's bitmap is rendered from its own content, so image and element agree from
        // the start.
        object->SetBitmap(element->Render());
        *out = NewItem(object, 10, 20);
        frame->m_ObjList.AddTail(*out);
    }
    return frame;
}

TEST(AnimFrame, HandleFromPointAsksSelectedItemsOnly) {
    CObjItem *lower = nullptr, *upper = nullptr;
    Ref<CAnimFrame> frame = TwoBoxes(&lower, &upper);
    // The odd starting value shows whether the call wrote anything: with nothing selected it stays
    // at 99, so callers cannot rely on the handle when no item is selected.
    int handle = 99;
    EXPECT_EQ(frame->HandleFromPoint(POINT{10, 20}, 1, &handle), nullptr);
    EXPECT_EQ(handle, 99); // nothing asked
    frame->m_SelList.AddTail(lower);
    EXPECT_EQ(frame->HandleFromPoint(POINT{10, 20}, 1, &handle), lower);
    EXPECT_EQ(handle, 0);
    frame->m_SelList.AddTail(upper);
    // Both items are now selected and both have a handle near the far corner (14, 24), so the
    // upper one is returned.
    EXPECT_EQ(frame->HandleFromPoint(POINT{16, 26}, 1, &handle), upper);
    EXPECT_EQ(handle, 4);
    EXPECT_EQ(frame->HandleFromPoint(POINT{0, 100}, 1, &handle), nullptr);
    // Once a selected item has been asked, a miss overwrites the old 4 with kNoHandle, unlike the
    // case with no selection.
    EXPECT_EQ(handle, kNoHandle);
}

TEST(AnimFrame, OffsetSelectionMovesItemsAndOutlines) {
    CObjItem *lower = nullptr, *upper = nullptr;
    Ref<CAnimFrame> frame = TwoBoxes(&lower, &upper);
    frame->m_SelList.AddTail(upper);
    // Only the upper item is selected, so it goes from (10, 20) to (13, 16) while the lower one,
    // which started at the same place, stays.
    frame->OffsetSelection(POINT{3, -4});
    EXPECT_EQ(upper->m_nX, 13);
    EXPECT_EQ(upper->m_nY, 16);
    EXPECT_EQ(lower->m_nX, 10);
    double b[4];
    upper->GetOutlineBounds(b);
    EXPECT_EQ(b[0], 13);
    EXPECT_EQ(b[1], 16);
}

TEST(AnimFrame, SelectionMarksMarkTheLastOnly) {
    CObjItem *lower = nullptr, *upper = nullptr;
    Ref<CAnimFrame> frame = TwoBoxes(&lower, &upper);
    // The lower item is selected last, so the special colour has to follow the order of selection
    // and not the stacking.
    frame->m_SelList.AddTail(upper);
    frame->m_SelList.AddTail(lower);
    CMarkRecorder dc;
    frame->DrawSelectionMarks(&dc, POINT{0, 0}, 1);
    // Calls 0 to 7 belong to the item selected first and the next eight to the last one, so
    // entries 0 and 8 show the colour of each group.
    ASSERT_EQ(dc.calls.size(), 8u + 8u + 3u);
    EXPECT_EQ(dc.calls[0].colour, kSelectionColour);
    EXPECT_EQ(dc.calls[8].colour, kLastSelectionColour);
}

TEST(AnimFrame, DuplicateCopiesItemsAndDrawables) {
    CObjItem *lower = nullptr, *upper = nullptr;
    Ref<CAnimFrame> frame = TwoBoxes(&lower, &upper);
    // These values differ from those of a new frame, such as control 8 and delay 20, so a copy
    // that merely kept its defaults would be noticed.
    frame->m_byControl = 12;
    frame->m_byTransparentIndex = 7;
    frame->m_wDelay = 150;
    frame->m_dwReserved = 0xABCD;
    frame->m_byDescriptor = 0xC0;
    lower->GetObject()->m_strName = "Box";
    lower->m_nTransparency = 30;
    frame->m_SelList.AddTail(lower);
    frame->m_SelList.AddTail(upper);
    CDibObject* source = lower->GetObject();

    Ref<CAnimFrame> copy = Hold(frame->Duplicate());
    // The copy has a count of 1 after Hold, so Duplicate leaves no second reference that would
    // keep it alive.
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(copy->m_byControl, 12);
    EXPECT_EQ(copy->m_byTransparentIndex, 7);
    EXPECT_EQ(copy->m_wDelay, 150);
    EXPECT_EQ(copy->m_dwReserved, 0xABCDu);
    EXPECT_EQ(copy->m_byDescriptor, 0xC0);
    EXPECT_TRUE(copy->m_SelList.IsEmpty());
    ASSERT_EQ(copy->m_ObjList.GetCount(), 2);
    CObjItem* first = copy->GetFirstItem();
    // Both the item and its drawable must be new objects, each held once, so that editing the copy
    // leaves the source frame alone.
    EXPECT_NE(first, lower);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(first->m_nTransparency, 30);
    EXPECT_EQ(first->m_nX, 10);
    ASSERT_NE(first->GetObject(), source);
    EXPECT_EQ(first->GetObject()->GetRefCount(), 1);
    EXPECT_EQ(first->GetObject()->m_strName, "Copy of Box");
    // The second object was given no name, so its copy is called by the bare prefix, with the
    // trailing space.
    EXPECT_EQ(copy->m_ObjList.GetTail()->GetObject()->m_strName, "Copy of ");
    EXPECT_EQ(Pixels(first->GetObject()->GetBitmap()), Pixels(source->GetBitmap()));
    // The sources are held as before.
    EXPECT_EQ(source->GetRefCount(), 1);
    // The lower item is held by the item list and by the selection, which makes 2; the copying has
    // added nothing.
    EXPECT_EQ(lower->GetRefCount(), 2);
}

TEST(AnimFrame, ReleasingTheFrameReleasesEveryItemOnce) {
    bool selectedGone = false, plainGone = false, keptGone = false;
    auto* frame = new CAnimFrame;
    frame->AddRef();
    auto* selected = new ProbeItem(&selectedGone);
    auto* kept = new ProbeItem(&keptGone);
    frame->m_ObjList.AddTail(selected);
    // This item is in both lists and so is held twice. It goes away only if the frame lets go of
    // both holds.
    frame->m_SelList.AddTail(selected);
    frame->m_ObjList.AddTail(new ProbeItem(&plainGone));
    frame->m_ObjList.AddTail(kept);
    // Taken before the frame is released, this hold stands for an owner outside the frame and
    // keeps the item alive.
    Ref<CObjItem> undo = Hold<CObjItem>(kept);
    // This drops the frame's only reference, so the pointer must not be used afterwards; the
    // checks read just the flags and the kept item.
    frame->Release();
    EXPECT_TRUE(selectedGone);
    EXPECT_TRUE(plainGone);
    EXPECT_FALSE(keptGone);
    EXPECT_EQ(kept->GetRefCount(), 1);
}

} // namespace
