#include "animation/export/GifPaletteOrder.h"
#include "animation/export/ExportTestUtil.h"
#include "animation/export/GifAnimationExport.h"

#include <gtest/gtest.h>

namespace {

TEST(GifPaletteOrder, ColoursOfTheSmallestChangesComeFirst) {
    const struct {
        const char* name;
        std::vector<GifColourUse> uses;
        int leafs;
        std::vector<int> order;
    } kCases[] = {
        {"nothing changes", {}, 5, {0, 1, 2, 3, 4}},
        {"fewest colours first, then the rest in their order",
         {{{7, 2, 9}, 100}, {{4}, 5}},
         10,
         {4, 7, 2, 9, 0, 1, 3, 5, 6, 8}},
        {"shared colours placed once; equal counts by weight",
         {{{3, 1}, 10}, {{1, 6}, 500}},
         8,
         {1, 6, 3, 0, 2, 4, 5, 7}},
        {"indices past the colours stay out", {{{9, 2}, 1}}, 4, {2, 0, 1, 3}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ChangeFirstPaletteOrder(c.uses, c.leafs), c.order) << c.name;
}

using GifPaletteOrderExport = ExportFixture;

// A box moves over a background of 200 colours, 2 pixels a frame: the images after the first
// cover its old and new places, 16 colours in all, and with those colours at the front of the
// palette they code at 4 bits or fewer where the whole palette takes 8; every frame still shows
// what it did.
TEST_F(GifPaletteOrderExport, ChangingAreasCodeWithFewBits) {
    constexpr int w = 200, h = 16;
    CAnimation anim;
    anim.m_nWidth = w;
    anim.m_nHeight = h;
    CItemRef background(NewImageItem(MakeImage(w, h,
                                               [](int x, int) {
                                                   return 0xFF000080u | uint32_t(x) << 16 |
                                                          uint32_t(255 - x) << 8;
                                               }),
                                     0, 0));
    for (int i = 0; i < 5; ++i)
        PlaceImage(AppendFrame(anim),
                   MakeImage(6, 4, [](int x, int) { return x == 1 ? 0xFF000000u : 0xFFFF0000u; }),
                   150 - 2 * i, 6);
    const std::string path = PathOf("order.gif");
    ASSERT_TRUE(SaveAnimationAsGif(anim, background.get(), path));

    PlayedGif gif;
    ASSERT_TRUE(PlayGif(path, gif));
    ASSERT_EQ(gif.frames.size(), 5u);
    EXPECT_EQ(gif.paletteSize, 256);
    for (size_t i = 0; i < gif.frames.size(); ++i)
        EXPECT_TRUE(gif.frames[i].screen ==
                    ExpectedScreen(*anim.GetFrame(int(i)), background.get(), w, h, anim.m_crMatte))
            << "image " << i;
    const std::vector<int> sizes = GifCodeSizes(path);
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_EQ(sizes[0], 8);
    for (size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LE(sizes[i], 4) << "image " << i;
}

} // namespace
