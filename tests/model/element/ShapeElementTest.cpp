// The shape element: the render pipeline measured by pixels on small images, the render origin,
// the bevel mask, sizes, copies and the state record.
#include "model/element/ShapeElement.h"
#include "dib/DibTestUtil.h"
#include "model/app/VantoraApp.h"
#include "model/element/ElementTestUtil.h"
#include "model/element/RecordingCanvas.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kFill = RGB(0, 0, 255);
constexpr COLORREF kStroke = RGB(255, 0, 0);
// A COLORREF keeps red in its low byte, so kFill is 0x00FF0000 as a number while the opaque pixel
// of the same colour is 0xFF0000FF. The paints take the first form and GetPx gives the second, so
// each pair has to change together.
constexpr uint32_t kFillPx = 0xFF0000FF; // 0xAARRGGBB
constexpr uint32_t kStrokePx = 0xFFFF0000;

// The filled 100 x 50 rectangle at (10, 20), no stroke, bevel off, known colours.
Held<CShapeElement> Rect100x50() {
    // The element ends up holding the only reference to the outline: the release test below counts
    // 2 once it has added its own. That is why the raw gear pointer is not released here.
    auto e = MakeHeld<CShapeElement>();
    CShapePathGear* gear = CreateShapePathGear(PathGearType::Rectangle, 100, 50);
    gear->m_dLeft = 10;
    gear->m_dTop = 20;
    e->SetPathGear(gear);
    // With the bevel on, pixels near the edge change colour, and the exact comparisons with
    // kFillPx and kStrokePx would fail there.
    e->m_nBevelOn = 0;
    e->m_FillPaint.m_crColor = kFill;
    e->m_StrokePaint.m_crColor = kStroke;
    return e;
}

TEST(ShapeElement, DefaultsTakeTheApplicationColours) {
    // The application object and its colours have to be in place before the element is made,
    // because the new element shows them with no further call.
    CVantoraApp app;
    app.m_crFillColor = RGB(1, 2, 3);
    app.m_crStrokeColor = RGB(4, 5, 6);
    auto e = MakeHeld<CShapeElement>();
    EXPECT_EQ(e->m_FillPaint.m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(e->m_StrokePaint.m_crColor, RGB(4, 5, 6));
    EXPECT_EQ(e->m_bFilled, 1);
    EXPECT_EQ(e->m_dStrokeWidth, 0.0);
    EXPECT_EQ(e->m_nBevelOn, 1);
    EXPECT_EQ(e->GetPathGear(), nullptr);
    // Without an outline there is nothing to paint, so Render gives null and the origin stays at
    // 0.
    EXPECT_EQ(e->Render(), nullptr);
    EXPECT_EQ(OriginOf(*e).x, 0);
}

// Size and origin of the rendered image: the stroke widens the image by its width whatever the
// scale, and a turn keeps the centre of the scaled box in place.
TEST(ShapeElement, RenderBoxAndOrigin) {
    struct Case {
        const char* name;
        double stroke, sx, sy, rotation;
        int w, h, x, y;
    };
    // The stroke is added after scaling: 100 * 2 + 10 = 210 wide, and half of it moves the origin
    // from (10, 20) to (5, 15). For the quarter turn the centre (60, 45) stays, so the 50 x 100
    // image starts at (60 - 25, 45 - 50) = (35, -5).
    const Case cases[] = {
        {"plain", 0, 1, 1, 0, 100, 50, 10, 20},
        {"stroke 10", 10, 1, 1, 0, 110, 60, 5, 15},
        {"scaled 2,1 with stroke", 10, 2, 1, 0, 210, 60, 5, 15},
        {"quarter turn", 0, 1, 1, 90, 50, 100, 35, -5},
        {"scaled and half turn", 0, 2, 1, 180, 200, 50, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Rect100x50();
        e->m_dStrokeWidth = c.stroke;
        e->m_dScaleX = c.sx;
        e->m_dScaleY = c.sy;
        e->SetRotation(c.rotation);
        // The caller owns the image that Render returns, so it goes straight into a DibPtr. The
        // origin is read only afterwards, so that size and origin describe the same rendering.
        DibPtr dib(e->Render());
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->biBitCount, 32);
        EXPECT_EQ(dib->biWidth, c.w);
        EXPECT_EQ(dib->biHeight, c.h);
        EXPECT_EQ(OriginOf(*e).x, c.x);
        EXPECT_EQ(OriginOf(*e).y, c.y);
        // The centre of the box does not move in any of these cases, so the middle pixel is plain
        // fill.
        EXPECT_EQ(GetPx(dib.get(), c.w / 2, c.h / 2), kFillPx);
    }
}

// An odd turn with a stroke: the image stays centred on the scaled box's centre (110, 45).
TEST(ShapeElement, TurnedImageStaysCentred) {
    auto e = Rect100x50();
    e->m_dStrokeWidth = 10;
    e->m_dScaleX = 2;
    // One element is turned three times and rendered after each turn, so a result left over from
    // the previous angle would show up as a wrong origin or size.
    for (double rotation : {30.0, 135.0, 300.0}) {
        e->SetRotation(rotation);
        DibPtr dib(e->Render());
        ASSERT_NE(dib, nullptr);
        const POINT o = OriginOf(*e);
        // At 30 degrees the 200 x 50 box spans 200 * cos 30 + 50 * sin 30, about 198.2 pixels
        // before the stroke. The image has whole pixels, so its centre may miss the exact one by a
        // fraction, hence the tolerance of 1.
        EXPECT_NEAR(o.x + dib->biWidth / 2.0, 110, 1.0) << rotation;
        EXPECT_NEAR(o.y + dib->biHeight / 2.0, 45, 1.0) << rotation;
        EXPECT_EQ(GetPx(dib.get(), dib->biWidth / 2, dib->biHeight / 2), kFillPx) << rotation;
    }
}

TEST(ShapeElement, StrokeIsCentredOnTheOutlineAndPaintedOverTheFill) {
    auto e = Rect100x50();
    e->m_dStrokeWidth = 10;
    e->m_dScaleX = 2; // the stroke stays 10 pixels wide
    DibPtr dib(e->Render());
    ASSERT_NE(dib, nullptr);
    // Row 30 is the middle of the 60-pixel-high image. Half of the stroke lies inside the outline,
    // so columns 0 to 9 and 200 to 209 are stroke and 10 to 199 are fill; the probes sit on both
    // sides of each inner edge.
    const int y = 30;
    for (int x : {0, 4, 9, 200, 209})
        EXPECT_EQ(GetPx(dib.get(), x, y), kStrokePx) << x;
    for (int x : {10, 105, 199})
        EXPECT_EQ(GetPx(dib.get(), x, y), kFillPx) << x;
    for (int yy : {0, 9, 50, 59})
        EXPECT_EQ(GetPx(dib.get(), 100, yy), kStrokePx) << yy;
    // Round joins: the image corners lie outside the stroke.
    EXPECT_EQ(GetPx(dib.get(), 0, 0) >> 24, 0u);
    EXPECT_EQ(GetPx(dib.get(), 209, 59) >> 24, 0u);
}

// Where the stroke's inner edge cuts pixels in half, the stroke is composited over the fill,
// so no seam of partial alpha opens between them.
TEST(ShapeElement, NoSeamBetweenFillAndStroke) {
    auto e = Rect100x50();
    // The stroke's inner left edge falls at image column 3.5, so column 3 is half stroke and half
    // fill. Painting the two side by side, each with partial alpha, would leave that pixel short
    // of 255.
    e->m_dStrokeWidth = 3.5;
    DibPtr dib(e->Render());
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(dib->biWidth, 104);
    // 100 + 3.5 = 103.5 is rounded up to 104 columns, which leaves the last one only half covered.
    // The loop therefore stops before column 103.
    for (int x = 0; x < 103; ++x)
        ASSERT_EQ(GetPx(dib.get(), x, 26) >> 24, 0xFFu) << x;
}

TEST(ShapeElement, UnfilledShapesPaintTheStrokeAlone) {
    auto rect = Rect100x50();
    rect->m_bFilled = 0;
    EXPECT_EQ(rect->Render(), nullptr); // nothing to paint
    // The same element becomes visible once it has a stroke, so the null above came from having
    // neither fill nor stroke and not from the outline.
    rect->m_dStrokeWidth = 10;
    DibPtr ring(rect->Render());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(GetPx(ring.get(), 2, 30), kStrokePx);
    EXPECT_EQ(GetPx(ring.get(), 55, 30) >> 24, 0u); // hollow

    auto line = MakeHeld<CShapeElement>();
    // The line has no area, so its picture is the stroke alone. Start and End give references to
    // the gear's own points, and both are set before the element takes the gear.
    auto* gear = new CLinePathGear;
    gear->Start() = {10, 10};
    gear->End() = {110, 10};
    line->SetPathGear(gear);
    line->m_bFilled = 0;
    line->m_dStrokeWidth = 2;
    line->m_nBevelOn = 0;
    line->m_StrokePaint.m_crColor = kStroke;
    DibPtr dib(line->Render());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biWidth, 102); // round caps reach 1 pixel past each end
    EXPECT_EQ(dib->biHeight, 2);
    // Half the stroke width, 1 pixel, is taken off the start point (10, 10) in both directions.
    // The two rows of the image are thus rows 9 and 10 around the line.
    EXPECT_EQ(OriginOf(*line).x, 9);
    EXPECT_EQ(OriginOf(*line).y, 9);
    // Columns 0 and 101 are left out because the round caps cover them only in part.
    for (int x : {1, 50, 100})
        for (int y : {0, 1})
            EXPECT_EQ(GetPx(dib.get(), x, y), kStrokePx) << x << "," << y;
}

TEST(ShapeElement, NothingToRenderGivesNull) {
    auto empty = Rect100x50();
    // GetPathGear returns the base type, which has no width or height of its own here. The cast
    // holds because Rect100x50 has put a CShapePathGear into the element.
    static_cast<CShapePathGear*>(empty->GetPathGear())->m_dWidth = 0;
    static_cast<CShapePathGear*>(empty->GetPathGear())->m_dHeight = 0;
    EXPECT_EQ(empty->Render(), nullptr);
    // RenderOnColor also gives null for an empty shape, not an image of the plain background, so
    // its callers need the same check as those of Render.
    EXPECT_EQ(empty->RenderOnColor(0), nullptr);

    auto flat = Rect100x50();
    flat->m_dScaleY = 0; // zero height
    EXPECT_EQ(flat->Render(), nullptr);

    auto nan = Rect100x50();
    // A comparison with NaN is false, so a size test such as "less than or equal to zero" would
    // let this scale through; it has to be refused in its own right.
    nan->m_dScaleX = NAN;
    EXPECT_EQ(nan->Render(), nullptr);

    auto huge = Rect100x50();
    // 100 * 1e8 is 1e10 pixels, more than a 32-bit width can hold, so the size must be checked
    // before it is converted to an integer.
    huge->m_dScaleX = huge->m_dScaleY = 1e8; // beyond any image
    EXPECT_EQ(huge->Render(), nullptr);
}

TEST(ShapeElement, RenderOnColorIsOpaque) {
    auto e = Rect100x50();
    // Leaving the shape unfilled lets the background colour show in the middle as well as at the
    // corners.
    e->m_bFilled = 0;
    e->m_dStrokeWidth = 10;
    DibPtr dib(e->RenderOnColor(RGB(0, 255, 0)));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biWidth, 110);
    // This takes in the smoothed edge pixels too: they have to be blended into the background and
    // may not keep a partial alpha.
    for (uint32_t px : Pixels(dib.get()))
        ASSERT_EQ(px >> 24, 0xFFu);
    EXPECT_EQ(GetPx(dib.get(), 0, 0), 0xFF00FF00u);   // outside the round join
    EXPECT_EQ(GetPx(dib.get(), 55, 30), 0xFF00FF00u); // inside the ring
    EXPECT_EQ(GetPx(dib.get(), 2, 30), kStrokePx);
}

// The mask covers the stroke and the fill with grey 255, offset by the bevel width.
TEST(ShapeElement, BevelMaskCoversTheObjectWithAMargin) {
    auto e = Rect100x50();
    e->m_nBevelWidth = 5;
    // The mask is built from the rendered image, so Render comes first. A bevel width of 5 adds a
    // margin on both sides: 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60, and image pixel (0, 0) lands at
    // mask pixel (5, 5).
    DibPtr dib(e->Render());
    DibPtr mask(e->CreateBevelMask(dib.get()));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->biBitCount, 8);
    EXPECT_EQ(mask->biWidth, 110);
    EXPECT_EQ(mask->biHeight, 60);
    // The palette follows the header and has four bytes per entry, with blue first and red third.
    // Entry 200 being grey 200 shows that an index can be read directly as a brightness.
    const BYTE* palette = reinterpret_cast<const BYTE*>(mask.get()) + mask->biSize;
    EXPECT_EQ(palette[4 * 200], 200);
    EXPECT_EQ(palette[4 * 200 + 2], 200);
    // The lambda captures mask by reference, so after the reset further down it reads the new
    // mask. One byte is one pixel, since the mask has 8 bits per pixel.
    auto at = [&](int x, int y) { return GetDibRow(mask.get(), y)[x]; };
    EXPECT_EQ(at(5, 5), 255);
    EXPECT_EQ(at(104, 54), 255);
    EXPECT_EQ(at(4, 30), 0);
    EXPECT_EQ(at(105, 30), 0);
    EXPECT_EQ(at(55, 4), 0);

    e->m_bFilled = 0;
    e->m_dStrokeWidth = 10;
    // The mask has to match the element's current look, so the image is rendered again before the
    // mask is rebuilt. The width is now 100 + 10 + 2 * 5 = 120, with the left stroke in columns 5
    // to 14.
    dib.reset(e->Render());
    mask.reset(e->CreateBevelMask(dib.get()));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->biWidth, 120);
    EXPECT_EQ(at(6, 35), 255); // stroke
    EXPECT_EQ(at(60, 35), 0);  // hollow
    EXPECT_EQ(at(3, 35), 0);   // margin

    // A margin of -3 would make the mask 104 wide for an image of 110, so no mask is made at all.
    e->m_nBevelWidth = -3; // a damaged value
    EXPECT_EQ(e->CreateBevelMask(dib.get()), nullptr);
}

TEST(ShapeElement, BevelChangesColoursNotCoverage) {
    auto flat = Rect100x50();
    auto bevelled = Rect100x50();
    bevelled->m_nBevelOn = 1;
    DibPtr a(flat->Render()), b(bevelled->Render());
    ASSERT_NE(b, nullptr);
    // The loop below compares pixels by index, which is meaningful only if both images have the
    // same number of pixels.
    ASSERT_EQ(Pixels(a.get()).size(), Pixels(b.get()).size());
    int changed = 0;
    const auto pa = Pixels(a.get()), pb = Pixels(b.get());
    for (size_t i = 0; i < pa.size(); ++i) {
        // Only the alpha has to agree at each pixel. The colours are merely counted, and more than
        // 100 of the 5000 pixels must differ to show that the bevel did something.
        EXPECT_EQ(pa[i] >> 24, pb[i] >> 24);
        changed += pa[i] != pb[i];
    }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(GetPx(b.get(), 50, 25), kFillPx); // the flat middle stays
}

TEST(ShapeElement, DisplaySizeAndBounds) {
    auto e = Rect100x50();
    const double w = 200, h = 25;
    // The scale is the wanted size divided by the outline's own size: 200 / 100 = 2 and 25 / 50 =
    // 0.5. The bounds keep the left and top edges and give right and bottom as 10 + 200 = 210 and
    // 20 + 25 = 45.
    e->SetDisplaySize(&w, &h);
    EXPECT_DOUBLE_EQ(e->m_dScaleX, 2.0);
    EXPECT_DOUBLE_EQ(e->m_dScaleY, 0.5);
    double b[4];
    e->GetDisplayBounds(b);
    EXPECT_DOUBLE_EQ(b[0], 10);
    EXPECT_DOUBLE_EQ(b[1], 20);
    EXPECT_DOUBLE_EQ(b[2], 210);
    EXPECT_DOUBLE_EQ(b[3], 45);
    // The values start at 1 so that the zeros expected below can only come from the call.
    double size[2] = {1, 1};
    e->GetDisplaySize(&size[0], &size[1]); // shapes report no display size
    EXPECT_EQ(size[0], 0.0);
    EXPECT_EQ(size[1], 0.0);

    // A horizontal line has no height to scale: its vertical scale stays finite.
    auto line = MakeHeld<CShapeElement>();
    auto* gear = new CLinePathGear;
    gear->Start() = {0, 5};
    gear->End() = {100, 5};
    line->SetPathGear(gear);
    const double lw = 50, lh = 30;
    // The width gives 50 / 100 = 0.5. The height would give 30 / 0, so the vertical scale keeps
    // its value of 1.
    line->SetDisplaySize(&lw, &lh);
    EXPECT_DOUBLE_EQ(line->m_dScaleX, 0.5);
    EXPECT_DOUBLE_EQ(line->m_dScaleY, 1.0);

    auto none = MakeHeld<CShapeElement>();
    none->SetDisplaySize(&w, &h);
    EXPECT_EQ(none->m_dScaleX, 1.0);
    // The array still holds 10 and 210 from the rectangle, so the zeros show that the call writes
    // the bounds even when there is no outline.
    none->GetDisplayBounds(b);
    EXPECT_EQ(b[0], 0.0);
    EXPECT_EQ(b[2], 0.0);
}

TEST(ShapeElement, CopyClonesTheOutlineAndSharesImageSources) {
    auto e = Rect100x50();
    // Each image source is held once by the test and once by the element. The copy raises the
    // count to 3 and the clone to 4, and both are back at 2 when the inner block ends.
    auto texture = MakeHeld<CResImageSource>(210);
    auto pattern = MakeHeld<CResImageSource>(211);
    e->SetTexture(texture.get());
    e->m_StrokePaint.SetPattern(pattern.get());
    e->m_StrokePaint.m_nKind = RenderPaint::kPattern;
    e->m_dStrokeWidth = 4;
    e->m_bFilled = 0;
    e->m_dScaleX = 1.5;
    e->SetRotation(30);
    e->m_nBevelWidth = 7;
    {
        Held<CShapeElement> copy(new CShapeElement(*e));
        // A copied element starts with a count of zero of its own and does not take over the count
        // of its source; this AddRef is the single hold that the next line checks.
        copy->AddRef();
        EXPECT_EQ(copy->GetRefCount(), 1);
        ASSERT_NE(copy->GetPathGear(), nullptr);
        // The outline is cloned, unlike the image sources, so moving or resizing the copy cannot
        // disturb the original.
        EXPECT_NE(copy->GetPathGear(), e->GetPathGear());
        EXPECT_EQ(copy->GetPathGear()->GetRefCount(), 1);
        EXPECT_EQ(copy->GetPathGear()->GetType(), PathGearType::Rectangle);
        EXPECT_EQ(copy->GetTexture(), texture.get());
        EXPECT_EQ(copy->m_StrokePaint.GetPattern(), pattern.get());
        EXPECT_EQ(texture->GetRefCount(), 3);
        EXPECT_EQ(pattern->GetRefCount(), 3);
        EXPECT_EQ(copy->m_bFilled, 0);
        EXPECT_EQ(copy->m_dStrokeWidth, 4);
        EXPECT_EQ(copy->m_dScaleX, 1.5);
        EXPECT_EQ(copy->m_dRotation, 30);
        EXPECT_EQ(copy->m_nBevelWidth, 7);
        EXPECT_EQ(copy->m_FillPaint.m_crColor, kFill);

        Held<CShapeElement> clone(e->Clone());
        clone->AddRef();
        EXPECT_EQ(clone->m_dStrokeWidth, 4);
        EXPECT_EQ(texture->GetRefCount(), 4);
    }
    EXPECT_EQ(texture->GetRefCount(), 2);
    EXPECT_EQ(pattern->GetRefCount(), 2);

    // An element without an outline copies none.
    auto bare = MakeHeld<CShapeElement>();
    Held<CShapeElement> bareCopy(new CShapeElement(*bare));
    bareCopy->AddRef();
    EXPECT_EQ(bareCopy->GetPathGear(), nullptr);
}

TEST(ShapeElement, ReleasingTheLastHolderFreesTheOutline) {
    auto e = Rect100x50();
    CPathGear* gear = e->GetPathGear();
    // Without this hold the outline would go away together with the element, and reading its count
    // after the reset would touch freed memory.
    gear->AddRef(); // the test's own hold
    EXPECT_EQ(gear->GetRefCount(), 2);
    e.reset();
    EXPECT_EQ(gear->GetRefCount(), 1);
    gear->Release(); // freed here; the sanitizer reports anything left or freed twice
}

TEST(ShapeElement, StateRecordRoundTrip) {
    auto e = Rect100x50();
    e->SetRotation(12.5);
    e->m_bFilled = 0;
    e->m_dStrokeWidth = 3.25;
    CMemFile file;
    // The record is a double for the rotation, a 32-bit integer for the filled flag and a double
    // for the stroke width: 8 + 4 + 8 = 20 bytes.
    EXPECT_EQ(e->SaveState(file), 20);
    EXPECT_EQ(file.GetLength(), 20u);

    auto loaded = MakeHeld<CShapeElement>();
    // Saving leaves the file position at the end, so it has to be rewound before loading.
    file.SeekToBegin();
    EXPECT_TRUE(loaded->LoadState(file));
    EXPECT_EQ(loaded->m_dRotation, 12.5);
    EXPECT_EQ(loaded->m_bFilled, 0);
    EXPECT_EQ(loaded->m_dStrokeWidth, 3.25);

    // Short or damaged records change nothing.
    CMemFile shortFile;
    // These 12 bytes hold a valid rotation and flag but lack the stroke width.
    WriteLE<double>(shortFile, 45.0);
    WriteLE<int32_t>(shortFile, 1);
    shortFile.SeekToBegin();
    EXPECT_FALSE(loaded->LoadState(shortFile));
    CMemFile nanFile;
    WriteLE<double>(nanFile, 45.0);
    WriteLE<int32_t>(nanFile, 1);
    WriteLE<double>(nanFile, NAN);
    nanFile.SeekToBegin();
    EXPECT_FALSE(loaded->LoadState(nanFile));
    // Both bad records begin with a readable rotation of 45 and a flag of 1. That the old 12.5 and
    // 0 survive shows that nothing may be stored before the entire record has been read and
    // checked.
    EXPECT_EQ(loaded->m_dRotation, 12.5);
    EXPECT_EQ(loaded->m_bFilled, 0);
}

TEST(ShapeElement, DrawOutlineInRectStretchesTheBoundsOntoTheRectangle) {
    auto e = Rect100x50();
    CRecordingCanvas dc;
    // The 100 x 50 bounds shrink by 5 in each direction and their corner (10, 20) moves to (0, 0),
    // so the opposite corner (110, 70) arrives at (20, 10).
    e->DrawOutlineInRect(&dc, RECT{0, 0, 20, 10});
    ASSERT_FALSE(dc.calls.empty());
    EXPECT_EQ(dc.calls.front().op, 'M');
    // The starting values lie outside the target rectangle, so the first recorded point replaces
    // them.
    int minX = 99, minY = 99, maxX = -99, maxY = -99;
    for (const auto& c : dc.calls) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxX, 20);
    EXPECT_EQ(maxY, 10);
}

} // namespace
