#include "EffectImage.h"
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

#include <set>

using namespace QelImgEffectLib;
using effects_test::kClearWhite;
using effects_test::Pattern;
using effects_test::TestDib;

namespace {

struct Rendered {
    TestDib src, dst;
    Rendered(CGeneralEffect& effect, int w, int h, double p)
        : src(Pattern(w, h)), dst(w, h, kClearWhite) {
        effect.DoRender(dst.get(), src.get(), p);
    }
    bool Shown(int x, int y) const { return dst.At(x, y) == src.At(x, y); }
    bool Clear(int x, int y) const { return dst.At(x, y) == kClearWhite; }
    // Every pixel either shows the source or is untouched.
    bool OnlyCopies() const {
        for (int y = 0; y < src.Height(); ++y)
            for (int x = 0; x < src.Width(); ++x)
                if (!Shown(x, y) && !Clear(x, y))
                    return false;
        return true;
    }
};

} // namespace

TEST(Dissolve, CountsAndTheFirstPick) {
    CRandomWipeEffect dissolve;
    Rendered half(dissolve, 10, 10, 0.5);
    EXPECT_EQ(half.dst.CountNot(kClearWhite), 50);
    EXPECT_TRUE(half.OnlyCopies());
    // One pixel: c = 20 -> e = 20 x 32719 + 9999 = 664379 -> c = 1328758, index 58 of 100.
    Rendered one(dissolve, 10, 10, 0.01);
    EXPECT_EQ(one.dst.CountNot(kClearWhite), 1);
    EXPECT_TRUE(one.Shown(8, 5));
    // Equal inputs, equal pixels.
    Rendered again(dissolve, 10, 10, 0.5);
    EXPECT_TRUE(again.dst.SamePixels(half.dst));
}

TEST(RandomSquares, BlocksAreCutByTheImageAndDrawnFromTheSeededGenerator) {
    // 20 x 10 with 8-pixel squares: 3 x 2 blocks. One block: srand(30), first rand() 136,
    // 136 % 6 = 4: the block at (8, 8), cut to 8 x 2 pixels.
    CMosaicEffect mosaic(8);
    Rendered one(mosaic, 20, 10, 1.0 / 6);
    EXPECT_EQ(one.dst.CountNot(kClearWhite), 16);
    for (int y = 8; y < 10; ++y)
        for (int x = 8; x < 16; ++x)
            EXPECT_TRUE(one.Shown(x, y));
    // A field size of 0 counts as single pixels.
    CMosaicEffect zero(0);
    Rendered z(zero, 7, 3, 0.5);
    EXPECT_EQ(z.dst.CountNot(kClearWhite), 11);
}

TEST(DirectionSenseMosaic, PicksStayInTheLeadingWindow) {
    // 40 x 20 in 4-pixel blocks: 10 columns of 5 blocks; the window is two columns, so the
    // first three picks lie within the first 12 blocks of the order.
    CDirectionSenseMosaicEffect fromLeft(4, 0);
    Rendered l(fromLeft, 40, 20, 3.0 / 50);
    EXPECT_EQ(l.dst.CountNot(kClearWhite), 3 * 16);
    for (int y = 0; y < 20; ++y)
        for (int x = 12; x < 40; ++x)
            ASSERT_TRUE(l.Clear(x, y)) << x << "," << y;
    // From the bottom: rows of 10 blocks, window 20, so within the bottom 3 rows of blocks.
    CDirectionSenseMosaicEffect fromBottom(4, 3);
    Rendered b(fromBottom, 40, 20, 10.0 / 50);
    EXPECT_EQ(b.dst.CountNot(kClearWhite), 10 * 16);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_TRUE(b.Clear(x, y)) << x << "," << y;
    EXPECT_TRUE(b.OnlyCopies());
}

TEST(Thawing, BlocksShareAColumnAndARow) {
    CThawingEffect thawing(40);
    // a = floor(0.8 + 0.5) = 1: the source itself.
    Rendered whole(thawing, 50, 30, 0.98);
    EXPECT_TRUE(whole.dst.SamePixels(whole.src));
    // a = 20: the first block averages the 21 x 21 pixels from (0, 0); the next block to the
    // right overwrites column 20.
    Rendered r(thawing, 50, 30, 0.5);
    uint64_t sum[4] = {};
    for (int y = 0; y <= 20; ++y)
        for (int x = 0; x <= 20; ++x)
            for (int c = 0; c < 4; ++c)
                sum[c] += (r.src.At(x, y) >> (8 * c)) & 0xFF;
    uint32_t mean = 0;
    for (int c = 0; c < 4; ++c)
        mean |= uint32_t(sum[c] / 441) << (8 * c);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(r.dst.At(x, y), mean) << x << "," << y;
    EXPECT_NE(r.dst.At(20, 0), mean);
    // The last blocks are cut at the image: the block at x = 40 spans columns 40..49.
    EXPECT_EQ(r.dst.At(49, 29), r.dst.At(40, 20));
}

TEST(NarrowBars, WholeLinesFromTheirWindow) {
    CNarrowBarsEffect rows(1);
    Rendered r(rows, 7, 60, 0.5);
    int shown = 0;
    for (int y = 0; y < 60; ++y) {
        const bool first = r.Shown(0, y);
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(r.Shown(x, y), first);
        shown += first;
    }
    EXPECT_EQ(shown, 30);
    // Mode 4: columns from the right, from a window of 32: five picks lie among the
    // rightmost 36 columns.
    CNarrowBarsEffect fromRight(4);
    Rendered c(fromRight, 100, 3, 0.05);
    EXPECT_EQ(c.dst.CountNot(kClearWhite), 5 * 3);
    for (int x = 0; x < 64; ++x)
        ASSERT_TRUE(c.Clear(x, 1)) << x;
}

TEST(Jalousie, SlatsOpenFromTheirEdge) {
    // H = 60, 10 %: slats of 6 rows; at 1 % each shows its first row, at half three rows.
    CJalousieEffect blinds(false, 0.1);
    for (auto [p, open] : {std::pair{0.01, 1}, {0.0, 1}, {0.5, 3}, {1.0, 6}}) {
        Rendered r(blinds, 4, 60, p);
        for (int y = 0; y < 60; ++y)
            ASSERT_EQ(r.Shown(2, y), y % 6 < open) << "p " << p << " row " << y;
    }
    // Vertical slats of 5 columns on 12: the last slat is cut.
    CJalousieEffect columns(true, 5.0 / 12);
    Rendered c(columns, 12, 2, 0.6);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(c.Shown(x, 1), x % 5 < 3) << x;
    // Slat sizes that round to 0 or below do not divide by zero.
    for (double f : {0.0, 0.001, -1.0}) {
        CJalousieEffect tiny(false, f);
        Rendered t(tiny, 5, 9, 0.5);
        EXPECT_TRUE(t.dst.SamePixels(t.src));
    }
}

TEST(Bars, AlternateBarsSlideFromOppositeSides) {
    // Two horizontal bars of 5 rows; at half, the odd bar shows source columns 0..9 at
    // 10..19 and the even bar source columns 10..19 at 0..9.
    CBarsEffect bars(true, 0.5);
    Rendered r(bars, 20, 10, 0.5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t want = y < 5 ? (x >= 10 ? r.src.At(x - 10, y) : kClearWhite)
                                        : (x < 10 ? r.src.At(x + 10, y) : kClearWhite);
            ASSERT_EQ(r.dst.At(x, y), want) << x << "," << y;
        }
    // Vertical bars: odd column bands rise from the bottom.
    CBarsEffect vertical(false, 0.5);
    Rendered v(vertical, 4, 10, 0.3);
    EXPECT_EQ(v.dst.At(0, 9), v.src.At(0, 2));
    EXPECT_EQ(v.dst.At(0, 6), kClearWhite);
    EXPECT_EQ(v.dst.At(3, 0), v.src.At(3, 7));
    // Fractions of 0, below 0 or vanishingly small end; the end step is still the source.
    for (double f : {0.0, -0.5, 1e-300, 1e-9}) {
        for (bool horizontal : {true, false}) {
            CBarsEffect odd(horizontal, f);
            Rendered e(odd, 13, 11, 1.0);
            EXPECT_TRUE(e.dst.SamePixels(e.src)) << f;
        }
    }
}

TEST(RowSpread, ColumnBandsFillOneAfterAnother) {
    // 20 x 10, bands of 5 columns: 40 cells; p = 0.6 gives 24: two full bands and 4 rows of
    // the third.
    CRowSpreadEffect spread(0, 0.25);
    Rendered r(spread, 20, 10, 0.6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool shown = x < 10 || (x < 15 && y < 4);
            ASSERT_EQ(r.Shown(x, y), shown) << x << "," << y;
            ASSERT_EQ(r.Clear(x, y), !shown);
        }
    // Type 6 near the end: the even column bands, and the even row bands from the right.
    CRowSpreadEffect cross(6, 0.25);
    Rendered c(cross, 20, 12, 0.75);
    EXPECT_TRUE(c.Shown(0, 5) && c.Shown(12, 5)); // even column bands 0 and 2
    EXPECT_TRUE(c.Clear(7, 5));                   // odd band, odd row band
    EXPECT_TRUE(c.Shown(19, 0) && c.Clear(9, 0)); // row band 0 from the right, d = 10
    EXPECT_TRUE(c.OnlyCopies());
}

TEST(QuartersSlider, EachQuarterSlidesFromItsOuterEdge) {
    CQuatersSliderEffect slider;
    // 8 x 6 at half: a = 4, h = 3, each quarter shifted by half its size.
    Rendered r(slider, 8, 6, 0.5);
    EXPECT_EQ(r.dst.At(0, 0), r.src.At(2, 0)); // top-left: source columns 2..3 at 0..1
    EXPECT_EQ(r.dst.At(2, 0), kClearWhite);
    EXPECT_EQ(r.dst.At(5, 0), r.src.At(5, 1)); // top-right: source rows 1..2 at 0..1
    EXPECT_EQ(r.dst.At(5, 2), kClearWhite);
    EXPECT_EQ(r.dst.At(1, 4), r.src.At(1, 3)); // bottom-left: source rows 3..4 at 4..5
    EXPECT_EQ(r.dst.At(1, 3), kClearWhite);
    EXPECT_EQ(r.dst.At(6, 3), r.src.At(4, 3)); // bottom-right: source columns 4..5 at 6..7
    EXPECT_EQ(r.dst.At(5, 3), kClearWhite);
    // 101 x 51: the right and bottom quarters are a pixel larger and still end in place.
    Rendered end(slider, 101, 51, 1.0);
    EXPECT_TRUE(end.dst.SamePixels(end.src));
}

TEST(SideRoll, SizeFlatPartAndCurl) {
    TestDib src(100, 10, 0xFFC8C8C8); // opaque grey 200
    CSideRollEffect left(0, 0.3);
    EXPECT_EQ(left.CalcuDIBDimension(src.get(), 0.5), (tagSIZE{50, 10}));
    EXPECT_EQ(CSideRollEffect(3, 0.3).CalcuDIBDimension(src.get(), 0.25), (tagSIZE{100, 3}));
    EXPECT_EQ(CSideRollEffect(7, 0.3).CalcuDIBDimension(src.get(), 0.25), (tagSIZE{100, 10}));

    // Left roll at half: c = 50, R = 50 x 0.37856 = 18.93; flat below 31, the curl's middle
    // at trunc(50 - 9.46 + 0.5) = 41 is undarkened and darkens by 4 a column away from it.
    TestDib dst(50, 10);
    left.DoRender(dst.get(), src.get(), 0.5);
    for (int k = 0; k < 50; ++k) {
        const int grey = k < 31 ? 200 : 200 - 4 * std::abs(k - 41);
        ASSERT_EQ(dst.At(k, 4), 0xFF000000u | uint32_t(grey) * 0x010101u) << k;
    }
    // Right roll: the curl is at the near end; the flat part is the source's right half.
    TestDib pattern = Pattern(100, 10);
    TestDib right(50, 10);
    CSideRollEffect(2, 0.3).DoRender(right.get(), pattern.get(), 0.5);
    for (int k = 19; k < 50; ++k)
        ASSERT_EQ(right.At(k, 3), pattern.At(k + 50, 3)) << k;
    // The end step is the source; a destination of the wrong size is left alone.
    TestDib full(100, 10);
    left.DoRender(full.get(), pattern.get(), 1.0);
    EXPECT_TRUE(full.SamePixels(pattern));
    TestDib wrong(60, 10, 0x01020304);
    left.DoRender(wrong.get(), pattern.get(), 0.5);
    EXPECT_EQ(wrong.CountNot(0x01020304), 0);
    // Fractions that give no roll, or a negative one, copy flat without NaN.
    for (double f : {0.0, -1.0, 1e300}) {
        for (int side = 0; side < 4; ++side) {
            CSideRollEffect roll(side, f);
            const tagSIZE size = roll.CalcuDIBDimension(pattern.get(), 0.3);
            TestDib out(size.cx, size.cy);
            roll.DoRender(out.get(), pattern.get(), 0.3);
        }
    }
}
