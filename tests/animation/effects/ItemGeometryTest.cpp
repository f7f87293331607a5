// Pixel checks of the items whose geometry and arithmetic are fixed: the outlines of the shape
// and grid wipes, the aligned items' placement, the own steps of "Zoom", "Move Slider", "Pull",
// "Stretch Slider" and "Stretch", slats and stripes, and the progress of the pixel items.
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/EffectItemTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace effect_items_test;

namespace {

constexpr uint32_t kClearWhite = 0x00FFFFFF;

bool OpaqueAt(const BITMAPINFOHEADER* dib, int x, int y) {
    return (GetPx(dib, x, y) >> 24) == 255;
}

// Enter or leave, in object mode (the defaults) or frame mode.
template <class Item> void SetScene(Item& item, bool enter) {
    if (enter)
        item.m_dwFlags |= EffectFlags::kEnterScene;
    else
        item.m_dwFlags &= ~EffectFlags::kEnterScene;
}

void SetOption(CTransitionEffect& item, DWORD bit, bool on) {
    if (on)
        item.m_dwFlags |= bit;
    else
        item.m_dwFlags &= ~bit;
}

// The red byte of the ramp Picture draws across a width, at a fractional column.
double RampRed(double x, int width) {
    return std::clamp(x, 0.0, double(width - 1)) * 255.0 / (width - 1);
}

} // namespace

TEST(ItemGeometry, RevealVWedgeAtHalfAndWhole) {
    CRevealVTransition item; // mode 3: from the bottom edge
    DibPtr source = Picture(20, 10);
    DibPtr half(item.RenderImage(source.get(), 0.5));
    // The wedge (0, 10), (20, 10), apex (10, 0).
    EXPECT_EQ(GetPx(half.get(), 10, 8), GetPx(source.get(), 10, 8));
    EXPECT_EQ(GetPx(half.get(), 10, 1), GetPx(source.get(), 10, 1));
    EXPECT_EQ(GetPx(half.get(), 1, 1), kClearWhite);
    EXPECT_EQ(GetPx(half.get(), 18, 1), kClearWhite);
    DibPtr whole(item.RenderImage(source.get(), 1.0));
    EXPECT_EQ(Pixels(whole.get()), Pixels(source.get()));

    // One triangle cell is the same wedge; no cell reveals nothing.
    CTrianglesTransition triangles;
    triangles.m_nCells = 1;
    triangles.m_nDirection = 3;
    DibPtr cell(triangles.RenderImage(source.get(), 0.5));
    EXPECT_EQ(Pixels(cell.get()), Pixels(half.get()));
    triangles.m_nCells = 0;
    DibPtr none(triangles.RenderImage(source.get(), 0.5));
    EXPECT_EQ(CountShown(none.get()), 0);
}

TEST(ItemGeometry, EllipseAndDiamondGrowOrCloseIn) {
    DibPtr source = Picture(40, 20);
    CEllipseTransition ellipse; // bit 0x80 set: the image closes in round a hole
    CDiamondTransition diamond; // bit 0x80 clear: a diamond grows from the centre
    for (bool option : {true, false}) {
        SetOption(ellipse, EffectFlags::kOption1, option);
        SetOption(diamond, EffectFlags::kOption1, !option);
        DibPtr e(ellipse.RenderImage(source.get(), 0.5));
        DibPtr d(diamond.RenderImage(source.get(), 0.5));
        // With the option the ellipse leaves its middle open; the diamond does without it.
        EXPECT_EQ(OpaqueAt(e.get(), 20, 10), !option);
        EXPECT_EQ(OpaqueAt(e.get(), 0, 0), option);
        EXPECT_EQ(OpaqueAt(d.get(), 20, 10), option);
        EXPECT_EQ(OpaqueAt(d.get(), 0, 0), !option);
        EXPECT_EQ(OpaqueAt(d.get(), 39, 19), !option);
    }
    // Both cover the whole image at the end of their transition.
    for (CShapeWipeTransition* item : {static_cast<CShapeWipeTransition*>(&ellipse),
                                       static_cast<CShapeWipeTransition*>(&diamond)})
        for (bool option : {true, false}) {
            SetOption(*item, EffectFlags::kOption1, option);
            DibPtr end(item->RenderImage(source.get(), 1.0));
            EXPECT_EQ(CountShown(end.get()), 40 * 20) << item->GetName() << option;
        }
}

TEST(ItemGeometry, GridCellsFromTheOrigin) {
    CSquaresTransition squares; // cell size 12
    DibPtr source = Picture(30, 12);
    DibPtr half(squares.RenderImage(source.get(), 0.5));
    // Squares of side 6 on the centres (6, 6), (18, 6) and (30, 6) of cells that stick out.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 12; ++y) {
            const bool inside =
                y >= 3 && y < 9 && ((x >= 3 && x < 9) || (x >= 15 && x < 21) || x >= 27);
            EXPECT_EQ(OpaqueAt(half.get(), x, y), inside) << x << "," << y;
        }
    DibPtr whole(squares.RenderImage(source.get(), 1.0));
    EXPECT_EQ(Pixels(whole.get()), Pixels(source.get()));
    // A cell size below 1 tiles nothing instead of looping.
    squares.m_nCellSize = 0;
    DibPtr none(squares.RenderImage(source.get(), 1.0));
    EXPECT_EQ(CountShown(none.get()), 0);

    CDiamondsTransition diamonds;
    DibPtr d(diamonds.RenderImage(source.get(), 0.25)); // half diagonals 3
    EXPECT_TRUE(OpaqueAt(d.get(), 6, 6));
    EXPECT_FALSE(OpaqueAt(d.get(), 3, 3));
    CCirclesTransition circles;
    DibPtr c(circles.RenderImage(source.get(), 0.25)); // radius 2.1
    EXPECT_TRUE(OpaqueAt(c.get(), 6, 6));
    EXPECT_FALSE(OpaqueAt(c.get(), 3, 6));
}

TEST(ItemGeometry, AlignedItemsKeepTheirCornerOrEdge) {
    constexpr int X = 10, Y = 20;
    Ref<CObjItem> source = Hold(NewImageItem(Picture(40, 30), X, Y));
    // Entering with one step: t = 0.5, a 20 x 15 image.
    CExpandTransition expand;
    const POINT corners[4] = {{X, Y}, {X + 20, Y}, {X + 20, Y + 15}, {X, Y + 15}};
    for (int mode = 0; mode < 4; ++mode) {
        expand.m_nMode = mode;
        Ref<CObjItem> step = Step(expand, source.get(), 0, 1);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->m_nX, corners[mode].x) << mode;
        EXPECT_EQ(step->m_nY, corners[mode].y) << mode;
        EXPECT_EQ(ImageOf(step.get())->biWidth, 20);
        EXPECT_EQ(ImageOf(step.get())->biHeight, 15);
    }
    CCrushTransition crush;
    Ref<CObjItem> crushed = Step(crush, source.get(), 0, 1);
    EXPECT_EQ(crushed->m_nX, X + 10);
    EXPECT_EQ(crushed->m_nY, Y);
    EXPECT_EQ(ImageOf(crushed.get())->biWidth, 20);
    EXPECT_EQ(ImageOf(crushed.get())->biHeight, 30);

    CSlideRollTransition roll;
    for (int side = 0; side < 4; ++side) {
        roll.m_nSide = side;
        Ref<CObjItem> step = Step(roll, source.get(), 0, 1);
        ASSERT_NE(step, nullptr);
        const BITMAPINFOHEADER* image = ImageOf(step.get());
        // The flat part stays against the side the roll moves away from.
        const int edges[4] = {step->m_nX - X, step->m_nY - Y,
                              X + 40 - (step->m_nX + image->biWidth),
                              Y + 30 - (step->m_nY + image->biHeight)};
        EXPECT_EQ(edges[side], 0) << side;
    }
}

TEST(ItemGeometry, CrushRevealShowsTheMiddleColumnsInPlace) {
    Ref<CObjItem> source = Hold(NewImageItem(Picture(100, 4), 7, 3));
    CCrushRevealTransition item;
    Ref<CObjItem> step = Step(item, source.get(), 0, 1); // t = 0.5
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_nX, 7 + 25);
    const BITMAPINFOHEADER* image = ImageOf(step.get());
    ASSERT_EQ(image->biWidth, 50);
    const BITMAPINFOHEADER* whole = ImageOf(source.get());
    for (int x = 0; x < 50; ++x)
        EXPECT_EQ(GetPx(image, x, 2), GetPx(whole, x + 25, 2)) << x;
    // An odd strip (t = 2/7 of 40: 11 columns from column 14) stays in place as well.
    Ref<CObjItem> narrow = Hold(NewImageItem(Picture(40, 4), 0, 0));
    Ref<CObjItem> odd = Step(item, narrow.get(), 1, 6);
    ASSERT_EQ(ImageOf(odd.get())->biWidth, 11);
    EXPECT_EQ(odd->m_nX, 14);
    EXPECT_EQ(GetPx(ImageOf(odd.get()), 0, 0), GetPx(ImageOf(narrow.get()), 14, 0));
}

TEST(ItemGeometry, ZoomInKeepsTheSizeZoomOutShrinksAboutTheCentre) {
    Ref<CObjItem> source = Hold(NewImageItem(Picture(200, 100), 0, 0));
    CZoomTransition zoom; // bit 0x80: zoom in
    Ref<CObjItem> in = Step(zoom, source.get(), 0, 4);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->m_nX, 0);
    EXPECT_EQ(ImageOf(in.get())->biWidth, 200);
    EXPECT_EQ(ImageOf(in.get())->biHeight, 100);

    SetOption(zoom, EffectFlags::kOption1, false);
    SetScene(zoom, false);
    // Leaving at t = 0.001: one pixel, moved to the middle.
    Ref<CObjItem> out = Step(zoom, source.get(), 998, 1000);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(ImageOf(out.get())->biWidth, 1);
    EXPECT_EQ(ImageOf(out.get())->biHeight, 1);
    EXPECT_EQ(out->m_nX, 99);
    EXPECT_EQ(out->m_nY, 49);
    // t = 0.5: half the size, a quarter in from each side.
    Ref<CObjItem> half = Step(zoom, source.get(), 1, 4);
    EXPECT_EQ(ImageOf(half.get())->biWidth, 100);
    EXPECT_EQ(ImageOf(half.get())->biHeight, 50);
    EXPECT_EQ(half->m_nX, 50);
    EXPECT_EQ(half->m_nY, 25);
    EXPECT_EQ(GetZoomOutSize(200, 100, 0.0).cx, 1);
}

TEST(ItemGeometry, MoveSliderEndPointsAndSteps) {
    CMoveSliderTransition item;
    // At 30 degrees the height bounds the slide: dx = -floor(|-40 cos 30 + 0.5|) = -34.
    struct Case {
        int angle, w, h;
        POINT end;
    };
    const Case cases[] = {
        {0, 30, 20, {100 - 30, 50}}, {90, 30, 20, {100, 50 + 20}}, {180, 30, 20, {130, 50}},
        {270, 30, 20, {100, 30}},    {45, 100, 100, {0, 50 + 99}}, {30, 100, 20, {100 - 34, 70}},
    };
    for (const Case& c : cases) {
        item.m_nAngle = c.angle;
        const POINT end = item.GetSlideEndPoint(POINT{100, 50}, c.w, c.h);
        EXPECT_EQ(end.x, c.end.x) << c.angle;
        EXPECT_EQ(end.y, c.end.y) << c.angle;
    }
    // Leaving reaches the end at the last step; entering starts next to it.
    SetScene(item, false);
    EXPECT_EQ(item.GetStepPosition(POINT{10, 10}, POINT{-20, 10}, 0, 4).x, 10 - 30 / 4);
    EXPECT_EQ(item.GetStepPosition(POINT{10, 10}, POINT{-20, 10}, 3, 4).x, -20);
    SetScene(item, true);
    EXPECT_EQ(item.GetStepPosition(POINT{10, 10}, POINT{-20, 10}, 0, 4).x, -20 + 30 / 5);
    EXPECT_EQ(item.GetStepPosition(POINT{10, 10}, POINT{-20, 10}, 3, 4).x, -20 + 120 / 5);
}

TEST(ItemGeometry, MoveSliderInObjectModeStaysInItsRectangle) {
    Ref<CObjItem> source = Hold(NewImageItem(Picture(40, 10), 8, 6));
    CMoveSliderTransition item; // angle 0: out to the left
    SetScene(item, false);
    Ref<CObjItem> half = Step(item, source.get(), 1, 4); // moved by -20
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->m_nX, 8);
    EXPECT_EQ(ImageOf(half.get())->biWidth, 20);
    EXPECT_EQ(GetPx(ImageOf(half.get()), 0, 3), GetPx(ImageOf(source.get()), 20, 3));
    // The last step lies wholly outside the rectangle.
    EXPECT_EQ(Step(item, source.get(), 3, 4), nullptr);
    // In frame mode the copy moves out with the same drawable.
    SetOption(item, EffectFlags::kObjectChosen, false);
    Ref<CObjItem> moved = Step(item, source.get(), 3, 4);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->m_nX, 8 - 40);
    EXPECT_EQ(moved->GetObject(), source->GetObject());
}

TEST(ItemGeometry, PullFactorsByStep) {
    Ref<CObjItem> source = Hold(NewImageItem(Picture(40, 4), 0, 0));
    CPullTransition item;
    item.m_nMode = 0; // the left edge stays
    for (bool enter : {false, true}) {
        SetScene(item, enter);
        for (int i = 0; i < 4; ++i) {
            const int f = enter ? 4 - i + 1 : i + 2;
            Ref<CObjItem> step = Step(item, source.get(), i, 4);
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->m_nX, 0);
            const BITMAPINFOHEADER* image = ImageOf(step.get());
            ASSERT_EQ(image->biWidth, 40);
            const double red = (GetPx(image, 20, 1) >> 16) & 0xFF;
            EXPECT_NEAR(red, RampRed((20 + 0.5) / f - 0.5, 40), 2.0) << f;
        }
    }
    // Mode 2 keeps the right edge: the rightmost column is the source's.
    item.m_nMode = 2;
    Ref<CObjItem> right = Step(item, source.get(), 0, 4);
    EXPECT_NEAR((GetPx(ImageOf(right.get()), 39, 1) >> 16) & 0xFF, 255, 4);
}

TEST(ItemGeometry, StretchSizesAndCentring) {
    Ref<CObjItem> source = Hold(NewImageItem(Picture(10, 20), 4, 6));
    CStretchTransition item;
    // Across (0x100), squeezed (0x80 clear), t = 0.3: floor(10 x 0.3) = 3 columns, centred.
    SetOption(item, EffectFlags::kOption2, true);
    Ref<CObjItem> narrow = Step(item, source.get(), 2, 9);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(ImageOf(narrow.get())->biWidth, 3);
    EXPECT_EQ(ImageOf(narrow.get())->biHeight, 20);
    EXPECT_EQ(narrow->m_nX, 4 + 3);
    // Down (the default), t = 0.3: 6 rows, centred.
    SetOption(item, EffectFlags::kOption2, false);
    Ref<CObjItem> flat = Step(item, source.get(), 2, 9);
    EXPECT_EQ(ImageOf(flat.get())->biHeight, 6);
    EXPECT_EQ(flat->m_nY, 6 + 7);
    // Leaving, the last step squeezes to no row at all: no object is made of it.
    SetScene(item, false);
    EXPECT_EQ(Step(item, source.get(), 8, 9), nullptr);
    // Widened (0x80): the source's size and place.
    SetOption(item, EffectFlags::kOption1, true);
    Ref<CObjItem> wide = Step(item, source.get(), 0, 9);
    EXPECT_EQ(ImageOf(wide.get())->biWidth, 10);
    EXPECT_EQ(ImageOf(wide.get())->biHeight, 20);
    EXPECT_EQ(wide->m_nX, 4);
    EXPECT_EQ(wide->m_nY, 6);

    CStretchSliderTransition slider;
    const POINT places[4] = {{4, 6}, {4, 6}, {4 + 5, 6}, {4, 6 + 10}};
    for (int mode = 0; mode < 4; ++mode) {
        slider.m_nMode = mode;
        Ref<CObjItem> step = Step(slider, source.get(), 0, 1); // t = 0.5
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->m_nX, places[mode].x) << mode;
        EXPECT_EQ(step->m_nY, places[mode].y) << mode;
        EXPECT_EQ(ImageOf(step.get())->biWidth, mode % 2 ? 10 : 5);
        EXPECT_EQ(ImageOf(step.get())->biHeight, mode % 2 ? 10 : 20);
    }
}

TEST(ItemGeometry, BlindsAndRandomBarsFollowTheOptionBit) {
    DibPtr source = Picture(40, 30);
    // Whole slats: every pixel of a row (or column) is shown alike.
    auto rowsUniform = [](const BITMAPINFOHEADER* dib) {
        for (int y = 0; y < dib->biHeight; ++y)
            for (int x = 1; x < dib->biWidth; ++x)
                if (OpaqueAt(dib, x, y) != OpaqueAt(dib, 0, y))
                    return false;
        return true;
    };
    auto columnsUniform = [](const BITMAPINFOHEADER* dib) {
        for (int x = 0; x < dib->biWidth; ++x)
            for (int y = 1; y < dib->biHeight; ++y)
                if (OpaqueAt(dib, x, y) != OpaqueAt(dib, x, 0))
                    return false;
        return true;
    };
    CBlindsTransition blinds; // default: rows of 10 percent of the height
    DibPtr rows(blinds.RenderImage(source.get(), 0.5));
    EXPECT_TRUE(rowsUniform(rows.get()));
    EXPECT_FALSE(columnsUniform(rows.get()));
    SetOption(blinds, EffectFlags::kOption1, true);
    DibPtr columns(blinds.RenderImage(source.get(), 0.5));
    EXPECT_TRUE(columnsUniform(columns.get()));

    CRandomBarsTransition bars; // default 0x80 set: random columns
    DibPtr barColumns(bars.RenderImage(source.get(), 0.5));
    EXPECT_TRUE(columnsUniform(barColumns.get()));
    SetOption(bars, EffectFlags::kOption1, false);
    DibPtr barRows(bars.RenderImage(source.get(), 0.5));
    EXPECT_TRUE(rowsUniform(barRows.get()));
}

TEST(ItemGeometry, StripesSlideInFromAlternateSides) {
    DibPtr source = Picture(20, 8);
    CStripeTransition item; // 0x80 set: rows of 2-pixel stripes slide sideways
    DibPtr half(item.RenderImage(source.get(), 0.5)); // 10 columns
    for (int y = 0; y < 8; ++y) {
        const bool even = (y / 2) % 2 == 0;
        for (int x = 0; x < 20; ++x) {
            const bool shown = even ? x >= 10 : x < 10;
            const uint32_t expected = !shown ? kClearWhite
                                      : even ? GetPx(source.get(), x - 10, y)
                                             : GetPx(source.get(), x + 10, y);
            EXPECT_EQ(GetPx(half.get(), x, y), expected) << x << "," << y;
        }
    }
    // Columns of 3-pixel stripes slide up and down: 2 rows of 8 at t = 0.25.
    SetOption(item, EffectFlags::kOption1, false);
    item.m_nStripeWidth = 3;
    DibPtr quarter(item.RenderImage(source.get(), 0.25));
    EXPECT_EQ(GetPx(quarter.get(), 0, 7), GetPx(source.get(), 0, 1));
    EXPECT_EQ(GetPx(quarter.get(), 19, 6), GetPx(source.get(), 19, 0)); // stripe 6, even
    EXPECT_EQ(GetPx(quarter.get(), 4, 0), GetPx(source.get(), 4, 6));
    EXPECT_EQ(GetPx(quarter.get(), 4, 3), kClearWhite);
    // A stripe size below 1 shows nothing.
    item.m_nStripeWidth = 0;
    DibPtr none(item.RenderImage(source.get(), 0.5));
    EXPECT_EQ(CountShown(none.get()), 0);

    CTieTransition tie; // 0x80 set: wedges from the left and right
    DibPtr tied(tie.RenderImage(source.get(), 0.25));
    EXPECT_TRUE(OpaqueAt(tied.get(), 0, 4));
    EXPECT_TRUE(OpaqueAt(tied.get(), 19, 4));
    EXPECT_FALSE(OpaqueAt(tied.get(), 10, 4));
}

TEST(ItemGeometry, PixelItemsMapTheirProgress) {
    DibPtr source = Picture(12, 8);
    const std::vector<uint32_t> original = Pixels(source.get());
    // Gray and Emboss start by their percent: 50 percent at t = 0 is 100 percent at t = 0.5.
    CGrayTransition gray, grayHalf;
    grayHalf.m_nPercent = 50;
    EXPECT_EQ(Pixels(DibPtr(grayHalf.RenderImage(source.get(), 0.0)).get()),
              Pixels(DibPtr(gray.RenderImage(source.get(), 0.5)).get()));
    EXPECT_EQ(Pixels(DibPtr(gray.RenderImage(source.get(), 1.0)).get()), original);
    EXPECT_NE(Pixels(DibPtr(gray.RenderImage(source.get(), 0.0)).get()), original);

    CEmbossTransition emboss, emboss50;
    emboss50.m_nPercent = 50;
    EXPECT_EQ(Pixels(DibPtr(emboss50.RenderImage(source.get(), 0.0)).get()),
              Pixels(DibPtr(emboss.RenderImage(source.get(), 0.5)).get()));
    EXPECT_EQ(Pixels(DibPtr(emboss.RenderImage(source.get(), 1.0)).get()), original);
    // The process gets a tenth of the depth and at least 1: 5 and 19 emboss alike, 100 softer.
    emboss.m_nDepth = 5;
    const std::vector<uint32_t> hard = Pixels(DibPtr(emboss.RenderImage(source.get(), 0.0)).get());
    emboss.m_nDepth = 19;
    EXPECT_EQ(Pixels(DibPtr(emboss.RenderImage(source.get(), 0.0)).get()), hard);
    emboss.m_nDepth = 100;
    EXPECT_NE(Pixels(DibPtr(emboss.RenderImage(source.get(), 0.0)).get()), hard);

    // Brightness and contrast by default start at zero contrast (one colour) and end unchanged.
    CBrightnessContrastTransition adjust;
    DibPtr start(adjust.RenderImage(source.get(), 0.0));
    for (uint32_t pixel : Pixels(start.get()))
        EXPECT_EQ(pixel, GetPx(start.get(), 0, 0));
    EXPECT_EQ(Pixels(DibPtr(adjust.RenderImage(source.get(), 1.0)).get()), original);

    CNoiseTransition noise;
    EXPECT_EQ(Pixels(DibPtr(noise.RenderImage(source.get(), 1.0)).get()), original);
    EXPECT_NE(Pixels(DibPtr(noise.RenderImage(source.get(), 0.0)).get()), original);
}

TEST(ItemGeometry, ClockGridIsHeldToTheLargestPageValue) {
    DibPtr source = Picture(40, 20);
    CClocksTransition item;
    item.m_nColumns = 10;
    item.m_nRows = 10;
    const std::vector<uint32_t> grid = Pixels(DibPtr(item.RenderImage(source.get(), 0.3)).get());
    item.m_nColumns = 1 << 30;
    item.m_nRows = 1 << 30;
    EXPECT_EQ(Pixels(DibPtr(item.RenderImage(source.get(), 0.3)).get()), grid);
}
