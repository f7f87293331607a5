#include "animation/export/GifPaletteOrder.h"
#include "animation/export/ExportTestUtil.h"
#include "animation/export/GifAnimationExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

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

// Sorting all the uses and placing their colours in turn, as the order is defined.
std::vector<int> SortedOrder(std::vector<GifColourUse> uses, int leafs) {
    std::stable_sort(uses.begin(), uses.end(), [](const GifColourUse& a, const GifColourUse& b) {
        return a.indices.size() != b.indices.size() ? a.indices.size() < b.indices.size()
                                                    : a.weight > b.weight;
    });
    std::vector<int> order;
    const auto place = [&](int index) {
        if (index >= 0 && index < leafs &&
            std::find(order.begin(), order.end(), index) == order.end())
            order.push_back(index);
    };
    for (const GifColourUse& use : uses)
        for (int index : use.indices)
            place(index);
    for (int index = 0; index < leafs; ++index)
        place(index);
    return order;
}

// The order is made as the uses come, whatever their number: on many uses with shared colours
// and ties of size and weight it is the one sorting them all gives.
TEST(GifPaletteOrder, MadeAsTheUsesComeItIsTheSortedOrder) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int leafs = 5 + int(random() % 250);
        std::vector<GifColourUse> uses(random() % 60);
        for (GifColourUse& use : uses) {
            std::vector<int> all(size_t(leafs) + 3);
            std::iota(all.begin(), all.end(), 0);
            std::shuffle(all.begin(), all.end(), random);
            all.resize(1 + random() % 8);
            use.indices = all;
            use.weight = random() % 4;
        }
        EXPECT_EQ(ChangeFirstPaletteOrder(uses, leafs), SortedOrder(uses, leafs)) << round;
    }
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
    CItemRef background(NewBitmapItem(MakeImage(w, h,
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
