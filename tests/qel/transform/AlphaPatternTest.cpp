/*
 * Runs single-pixel processes over small DIBs and compares the bytes afterwards. A Wrapped object
 * gives SinglePixelProcessProc an image over the same memory as the DIB, so results are read
 * straight from the original pointer. The alpha processes must leave colour alone, while the
 * pattern fill must leave the alpha of the target alone. Processes built on a null image are
 * expected to make the call return false.
 */
#include "TransformTestImages.h"

#include "qel/transform/QelAlphaProcesses.h"
#include "qel/transform/QelPixelFillPattern.h"

#include <gtest/gtest.h>

namespace {

// A 1 x 4 image with alphas 0, 1, 100, 255 and colours that must stay.
DibPtr AlphaRow() {
    DibPtr img = MakeDib32(4, 1);
    const BYTE alphas[] = {0, 1, 100, 255};
    // The first colour byte holds the x position, so a process that disturbs or swaps colours is
    // noticed later.
    for (int x = 0; x < 4; ++x)
        SetPx(img.get(), x, 0, {BYTE(x), 9, 9, alphas[x]});
    return img;
}

// Reads the first four pixels of row 0, so the image must be at least four wide.
std::array<int, 4> Alphas(const BITMAPINFOHEADER* dib) {
    return {Px(dib, 0, 0)[3], Px(dib, 1, 0)[3], Px(dib, 2, 0)[3], Px(dib, 3, 0)[3]};
}

} // namespace

TEST(AlphaProcess, FindEdgeAndAdjustRange) {
    struct Case {
        const char* what;
        std::unique_ptr<CQelSinglePixelProcessBase> process;
        std::array<int, 4> alphas;
    };
    // The edge process gives 255 from its threshold upwards and 0 below, so 100 becomes 0 at
    // threshold 128. The range process computes alpha * 100 / range, cut off at 255: with range 3,
    // alpha 1 becomes 33 and alpha 100 saturates. A range of 0 is treated as 1, which turns alpha
    // 1 into 100.
    Case cases[] = {
        {"find edge 1", std::make_unique<CQelPixelFindEdge>(1), {0, 255, 255, 255}},
        {"find edge 128", std::make_unique<CQelPixelFindEdge>(128), {0, 0, 0, 255}},
        {"range 100", std::make_unique<CQelPixelAdjustRange>(100), {0, 1, 100, 255}},
        {"range 50", std::make_unique<CQelPixelAdjustRange>(50), {0, 2, 200, 255}},
        {"range 3", std::make_unique<CQelPixelAdjustRange>(3), {0, 33, 255, 255}},
        {"range 0 as 1", std::make_unique<CQelPixelAdjustRange>(0), {0, 100, 255, 255}},
    };
    for (Case& c : cases) {
        // The processes change pixels in place, so each case needs a fresh row.
        DibPtr img = AlphaRow();
        Wrapped w(img.get());
        EXPECT_TRUE(w.image.SinglePixelProcessProc(c.process.get(), nullptr)) << c.what;
        EXPECT_EQ(Alphas(img.get()), c.alphas) << c.what;
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Px(img.get(), x, 0)[0], x) << c.what;
    }
}

TEST(AlphaProcess, KnockoutRemovesTheSilhouette) {
    DibPtr glow = MakeDib32(4, 3, {5, 5, 5, 200});
    DibPtr silhouette = MakeDib32(3, 2, {0, 0, 0, 0});
    SetPx(silhouette.get(), 1, 1, {0, 0, 0, 255});
    SetPx(silhouette.get(), 2, 1, {0, 0, 0, 128});
    Wrapped g(glow.get()), s(silhouette.get());
    CQelPixelKnockout knockout(&s.image);
    EXPECT_TRUE(g.image.SinglePixelProcessProc(&knockout, nullptr));
    EXPECT_EQ(Px(glow.get(), 1, 1), (Bgra{5, 5, 5, 0}));
    // The glow keeps the share the silhouette leaves uncovered: 200 * (255 - 128) / 255 = 99.6,
    // rounded to 100.
    EXPECT_EQ(Px(glow.get(), 2, 1)[3], 100);
    EXPECT_EQ(Px(glow.get(), 0, 0)[3], 200);
    // Past the silhouette's extent the glow stays.
    EXPECT_EQ(Px(glow.get(), 3, 1)[3], 200);
    // The silhouette is 3 x 2, so x = 3 and y = 2 are the first column and row it does not cover.
    EXPECT_EQ(Px(glow.get(), 1, 2)[3], 200);

    CQelPixelKnockout none(nullptr);
    EXPECT_FALSE(g.image.SinglePixelProcessProc(&none, nullptr));
}

TEST(FillPattern, TilesFromTheTopLeftAndKeepsAlpha) {
    DibPtr pattern = MakeDib32(2, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            SetPx(pattern.get(), x, y, {BYTE(10 * y + x), BYTE(100 + y), 7, 0});
    // Neither 5 nor 7 is a multiple of the 2 x 3 tile, so the last column and row show partly
    // drawn tiles.
    DibPtr img = MakeDib32(5, 7, {200, 200, 200, 90});
    Wrapped i(img.get()), p(pattern.get());
    CQelPixelFillPattern fill(&p.image, 255, CQelPixelFillPattern::kNormal);
    EXPECT_TRUE(i.image.SinglePixelProcessProc(&fill, nullptr));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(Px(img.get(), x, y),
                      (Bgra{BYTE(10 * (y % 3) + x % 2), BYTE(100 + y % 3), 7, 90}))
                << x << "," << y;
}

TEST(FillPattern, MultiplyKeepsHuesUnderLightTexture) {
    struct Case {
        BYTE texture;
        int opacity;
        Bgra expect;
    };
    // Multiplying gives 40 * 128 / 255 = 20.1 for mid grey. Black at opacity 128 leaves 40 * 127 /
    // 255 = 19.9, so the expected 20 also depends on rounding to nearest.
    const Case cases[] = {
        {255, 255, {40, 120, 240, 255}}, // white texture: unchanged
        {0, 255, {0, 0, 0, 255}},        // black: black
        {128, 255, {20, 60, 120, 255}},  // mid grey halves
        {0, 0, {40, 120, 240, 255}},     // no opacity: unchanged
        {0, 128, {20, 60, 120, 255}},    // half opacity: half way
    };
    for (const Case& c : cases) {
        DibPtr pattern(CreateDibImage(3, 3, 24, 0));
        for (int y = 0; y < 3; ++y)
            std::memset(GetDibRow(pattern.get(), y), c.texture, 9);
        DibPtr img = MakeDib32(4, 4, {40, 120, 240, 255});
        Wrapped i(img.get()), p(pattern.get());
        CQelPixelFillPattern fill(&p.image, c.opacity, CQelPixelFillPattern::kMultiply);
        EXPECT_TRUE(i.image.SinglePixelProcessProc(&fill, nullptr));
        EXPECT_EQ(Px(img.get(), 3, 3), c.expect) << int(c.texture) << "/" << c.opacity;
    }
}

TEST(FillPattern, PalettePatternsReadThroughTheirPalette) {
    DibPtr pattern(CreateDibImage(2, 1, 8, 2));
    // The colour table follows the 40-byte BITMAPINFOHEADER directly, with blue first in each
    // entry as in the Bgra values compared below.
    auto* palette = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(pattern.get()) + 40);
    palette[0] = {1, 2, 3, 0};
    palette[1] = {4, 5, 6, 0};
    GetDibRow(pattern.get(), 0)[0] = 1;
    GetDibRow(pattern.get(), 0)[1] = 200; // past the two entries: black
    DibPtr img = MakeDib32(3, 1, {9, 9, 9, 255});
    Wrapped i(img.get()), p(pattern.get());
    CQelPixelFillPattern fill(&p.image, 255, CQelPixelFillPattern::kNormal);
    EXPECT_TRUE(i.image.SinglePixelProcessProc(&fill, nullptr));
    EXPECT_EQ(Px(img.get(), 0, 0), (Bgra{4, 5, 6, 255}));
    EXPECT_EQ(Px(img.get(), 1, 0), (Bgra{0, 0, 0, 255}));
    // The pattern is two pixels wide, so x = 2 wraps round to the first index again.
    EXPECT_EQ(Px(img.get(), 2, 0), (Bgra{4, 5, 6, 255}));

    CQelPixelFillPattern none(nullptr, 255, 1);
    EXPECT_FALSE(i.image.SinglePixelProcessProc(&none, nullptr));
}
