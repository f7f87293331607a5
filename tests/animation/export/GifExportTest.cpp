#include "animation/export/ExportTestUtil.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/export/GifFrameStream.h"
#include "animation/export/GifRender.h"
#include "animation/export/StillImageExport.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

constexpr int kSceneW = 40, kSceneH = 24;

uint32_t Stripes(int x, int y) {
    static const uint32_t kColours[4] = {0xFF2050A0, 0xFF30C060, 0xFFE0E0E0, 0xFF802020};
    return kColours[(y / 6) % 4];
}

// A box with a stripe, so that its position shows.
DibPtr Box(uint32_t colour, int w = 6, int h = 4) {
    return MakeImage(w, h, [colour](int x, int) { return x == 1 ? 0xFF000000u : colour; });
}

struct Scene {
    const char* name;
    // Fills the container (size, frames) and returns the background item or null.
    std::function<CObjItem*(CAnimation&)> build;
};

const Scene kScenes[] = {
    {"SlideOverTransparentBanner",
     [](CAnimation& a) -> CObjItem* {
         // The same cropped image at different places, and twice at one place.
         for (int x : {0, 6, 12, 12, 18})
             PlaceImage(AppendFrame(a, WORD(10 + x)), Box(0xFFC03030), x, 5);
         return nullptr;
     }},
    {"BoxOverBackground",
     [](CAnimation& a) -> CObjItem* {
         for (int i = 0; i < 5; ++i)
             PlaceImage(AppendFrame(a), Box(0xFFFFD000), 3 + 7 * i, 2 + 3 * i);
         return NewBitmapItem(MakeImage(kSceneW, kSceneH, Stripes), 0, 0);
     }},
    {"ObjectsAppearAndVanish",
     [](CAnimation& a) -> CObjItem* {
         PlaceImage(AppendFrame(a), Box(0xFF30A0F0), 2, 2);
         PlaceImage(AppendFrame(a), Box(0xFFF030A0, 8, 8), 28, 14);
         PlaceImage(AppendFrame(a), Box(0xFF30A0F0), 2, 2); // back to the first frame
         AppendFrame(a);                                    // nothing at all
         CAnimFrame* both = AppendFrame(a);
         PlaceImage(both, Box(0xFF30A0F0), 2, 2);
         PlaceImage(both, Box(0xFFF030A0, 8, 8), 28, 14);
         return nullptr;
     }},
    {"InterlacedFrames",
     [](CAnimation& a) -> CObjItem* {
         for (int i = 0; i < 4; ++i) {
             CAnimFrame* f = AppendFrame(a);
             f->m_byDescriptor = BYTE(i % 2 ? 0xC0 : 0x80);
             PlaceImage(f, Box(0xFF00A000, 10, 9), 4 + 6 * i, 1 + 4 * i);
         }
         return NewBitmapItem(MakeImage(kSceneW, kSceneH, Stripes), 0, 0);
     }},
    {"ManyFramesInChunks",
     [](CAnimation& a) -> CObjItem* {
         // More frames than the export holds at once: they pass in chunks, and equal runs and
         // changes fall on both sides of the chunks' edges.
         for (int i = 0; i < 90; ++i) {
             const int step = i % 11 < 3 ? 0 : i;
             CAnimFrame* f = AppendFrame(a, WORD(1 + i % 4));
             PlaceImage(f, Box(0xFF2080F0 + uint32_t(step % 5) * 0x101000), step % 34, 2);
             if (i % 3)
                 PlaceImage(f, Box(0xFFF0A020, 4, 4), 30 - step % 25, 14);
         }
         return nullptr;
     }},
    {"HalfTransparentOnMatte",
     [](CAnimation& a) -> CObjItem* {
         a.m_crMatte = RGB(0, 0, 255);
         for (int i = 0; i < 3; ++i)
             PlaceImage(AppendFrame(a), SolidImage(8, 5, 0x80FF0000), 5 * i, 4 * i);
         return nullptr;
     }},
};

class GifExportScenes : public ExportFixture,
                        public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

// Every frame plays exactly as rendered: consecutive frames that look the same come out as one
// image whose delay is their sum.
TEST_P(GifExportScenes, PlaysAsRendered) {
    const auto [index, oldBrowser] = GetParam();
    const Scene* scene = &kScenes[index];
    CAnimation anim;
    anim.m_nWidth = kSceneW;
    anim.m_nHeight = kSceneH;
    anim.m_bOldBrowser = oldBrowser;
    anim.m_bLoopForever = 0;
    anim.m_nLoopCount = 3;
    CItemRef background(scene->build(anim));
    const std::string path = PathOf("scene.gif");
    ASSERT_TRUE(SaveAnimationAsGif(anim, background.get(), path));

    PlayedGif gif;
    ASSERT_TRUE(PlayGif(path, gif));
    EXPECT_EQ(gif.width, kSceneW);
    EXPECT_EQ(gif.height, kSceneH);
    EXPECT_EQ(gif.loopCount, 3);
    size_t next = 0;
    for (size_t i = 0; i < gif.frames.size(); ++i) {
        const PlayedFrame& played = gif.frames[i];
        int delay = 0;
        size_t first = next;
        while (next < size_t(anim.GetFrameCount()) &&
               ExpectedScreen(*anim.GetFrame(int(next)), background.get(), kSceneW, kSceneH,
                              anim.m_crMatte) == played.screen)
            delay += anim.GetFrame(int(next++))->m_wDelay;
        ASSERT_GT(next, first) << "image " << i << " shows no frame";
        EXPECT_EQ(played.delay, delay) << "image " << i;
        EXPECT_EQ(played.interlaced, (anim.GetFrame(int(first))->m_byDescriptor & 0x40) != 0);
        if (oldBrowser) {
            EXPECT_NE(played.disposal, 3);
        }
        // The document's frame carries the disposal that was written for it.
        EXPECT_EQ((anim.GetFrame(int(first))->m_byControl >> 2) & 7, played.disposal);
    }
    EXPECT_EQ(next, size_t(anim.GetFrameCount()));
}

INSTANTIATE_TEST_SUITE_P(All, GifExportScenes,
                         ::testing::Combine(::testing::Range(size_t(0), std::size(kScenes)),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(kScenes[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_OldBrowser" : "");
                         });

using GifExport = ExportFixture;

// Equal frames merge while their summed delay fits the file's 16 bits; past that they stay
// apart, so the animation keeps its whole time.
TEST_F(GifExport, EqualFramesMergeWhileTheDelayFits) {
    const struct {
        std::vector<WORD> delays;
        std::vector<int> expected;
    } kCases[] = {
        {{20, 30}, {50}},
        {{32767, 32768}, {65535}},
        {{40000, 40000}, {40000, 40000}},
        {{32767, 32767, 32767}, {65534, 32767}},
        {{30000, 30000, 30000}, {60000, 30000}},
        {{65535, 1, 2}, {65535, 3}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.delays));
        CAnimation anim;
        anim.m_nWidth = kSceneW;
        anim.m_nHeight = kSceneH;
        for (WORD delay : c.delays)
            PlaceImage(AppendFrame(anim, delay), Box(0xFF808000), 4, 4);
        const std::string path = PathOf("merge.gif");
        ASSERT_TRUE(SaveAnimationAsGif(anim, nullptr, path));
        PlayedGif gif;
        ASSERT_TRUE(PlayGif(path, gif));
        std::vector<int> delays;
        for (const auto& frame : gif.frames)
            delays.push_back(frame.delay);
        EXPECT_EQ(delays, c.expected);
        // Every frame shows the one picture.
        for (const auto& frame : gif.frames)
            EXPECT_EQ(frame.screen, gif.frames[0].screen);
    }
}

TEST_F(GifExport, OneFrameKeepsASlotForTransparencyOnlyWhenItHasSome) {
    // 300 colours: the quantiser must choose.
    const auto many = [](int x, int y) { return 0xFF000000u | uint32_t(y * 20 + x) * 0x010203u; };
    for (bool transparent : {false, true}) {
        CAnimation anim;
        anim.m_nWidth = 20;
        anim.m_nHeight = 15;
        CAnimFrame* frame = AppendFrame(anim);
        PlaceImage(frame, MakeImage(20, 15, many), 0, 0);
        if (transparent)
            frame->m_ObjList.GetHead()->m_nX = 1; // column 0 stays empty
        CGifFrameStream stream(anim, nullptr);
        GifPaletteFacts palette;
        ASSERT_TRUE(stream.BuildPalette(256, palette, nullptr, [](size_t) { return true; }));
        EXPECT_EQ(palette.leafs, transparent ? 255 : 256);
        EXPECT_EQ(palette.transIndex, transparent ? 255 : -1);
        EXPECT_EQ(palette.paletteSize, 256);

        // The only frame is rendered, counted and mapped row by row on the status bar.
        progress.positions.clear();
        ASSERT_TRUE(SaveAnimationAsGif(anim, nullptr, PathOf("one.gif")));
        EXPECT_GE(progress.positions.size(), 3u * 15u);
    }
}

TEST_F(GifExport, EmptyFrameBecomesOneTransparentPixelInTheCorner) {
    CAnimation anim;
    anim.m_nWidth = kSceneW;
    anim.m_nHeight = kSceneH;
    AppendFrame(anim);
    PlaceImage(AppendFrame(anim), Box(0xFF0000FF), 30, 10);
    CGifFrameStream stream(anim, nullptr);
    GifFrameEntry empty, box;
    ASSERT_TRUE(stream.Render(0, empty, nullptr));
    ASSERT_TRUE(stream.Render(1, box, nullptr));
    EXPECT_EQ(empty.colour->biWidth, 1);
    EXPECT_EQ(empty.colour->biHeight, 1);
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, 0);
    ASSERT_TRUE(empty.mask);
    EXPECT_EQ(GetDibRow(empty.mask.get(), 0)[0] & 0x80, 0x80);
    // The other one is cut to its box.
    EXPECT_EQ(box.x, 30);
    EXPECT_EQ(box.y, 10);
    EXPECT_EQ(box.colour->biWidth, 6);
}

TEST(GifPaletteSize, FollowsTheRuleAndKeepsASlotForTransparency) {
    const struct {
        int leafs;
        bool transparent;
        int size;
    } kCases[] = {{0, false, 2},    {1, true, 2},     {2, false, 2},    {2, true, 4},
                  {3, true, 4},     {5, false, 8},    {16, true, 32},   {17, false, 32},
                  {128, true, 256}, {129, true, 256}, {255, true, 256}, {256, false, 256}};
    for (const auto& c : kCases)
        EXPECT_EQ(GifPaletteSize(c.leafs, c.transparent), c.size)
            << c.leafs << (c.transparent ? " with transparency" : "");
}

TEST_F(GifExport, ChecksTheExtension) {
    const struct {
        const char* name;
        bool saved;
    } kCases[] = {{"lower.gif", true},
                  {"upper.GIF", true},
                  {"backup.gif.bak", false},
                  {"gif", false},
                  {"image.png", false}};
    for (const auto& c : kCases) {
        CAnimation anim;
        anim.m_nWidth = kSceneW;
        anim.m_nHeight = kSceneH;
        PlaceImage(AppendFrame(anim), Box(0xFF00FF00), 1, 1);
        const std::string path = PathOf(c.name);
        EXPECT_EQ(SaveAnimationAsGif(anim, nullptr, path) != FALSE, c.saved) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.saved) << c.name;
    }
}

TEST_F(GifExport, MatteWithHighByteCountsAsWhite) {
    CAnimation anim;
    anim.m_nWidth = 4;
    anim.m_nHeight = 4;
    anim.m_crMatte = 0x01000000;                                       // black, but flagged
    PlaceImage(AppendFrame(anim), SolidImage(2, 2, 0x80000000), 1, 1); // half-transparent black
    const std::string path = PathOf("matte.gif");
    ASSERT_TRUE(SaveAnimationAsGif(anim, nullptr, path));
    PlayedGif gif;
    ASSERT_TRUE(PlayGif(path, gif));
    ASSERT_EQ(gif.frames.size(), 1u);
    // (255 - 128) * 255 / 255 = 127 on every channel.
    EXPECT_EQ(gif.frames[0].screen[1 * 4 + 1], 0xFF7F7F7Fu);
    EXPECT_EQ(gif.frames[0].screen[0], 0u);
}

TEST_F(GifExport, FrameThatCannotBeRenderedStopsTheExport) {
    CAnimation anim;
    anim.m_nWidth = 70000; // beyond any image this system allocates
    anim.m_nHeight = 70000;
    PlaceImage(AppendFrame(anim), Box(0xFF00FF00), 1, 1);
    PlaceImage(AppendFrame(anim), Box(0xFF00FF00), 2, 1);
    const std::string path = PathOf("huge.gif");
    EXPECT_FALSE(SaveAnimationAsGif(anim, nullptr, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(progress.open, 0);
}

// Each pass over the frames shows its caption; the palette order is only looked for when there
// are frames to compare and more than 4 colours, and an only frame shows its steps one by one.
TEST_F(GifExport, ShowsEveryPassAndEndsTheDisplay) {
    const auto gradient = [](int x, int y) { return 0xFF000000u | uint32_t(x * 20 + y * 3); };
    const struct {
        const char* name;
        int frames;
        bool manyColours;
        std::vector<std::string> captions;
    } kCases[] = {
        {"few colours",
         2,
         false,
         {"Selecting palette information...", "Saving to file phases.gif"}},
        {"many colours",
         2,
         true,
         {"Selecting palette information...", "Comparing frames...", "Saving to file phases.gif"}},
        {"only frame",
         1,
         true,
         {"Initializing...", "Selecting palette information...", "Selecting palette information...",
          "Converting to GIF file format...", "Converting to GIF file format...",
          "Saving to file phases.gif"}},
    };
    for (const auto& c : kCases) {
        CAnimation anim;
        anim.m_nWidth = kSceneW;
        anim.m_nHeight = kSceneH;
        for (int i = 0; i < c.frames; ++i)
            PlaceImage(AppendFrame(anim),
                       c.manyColours ? MakeImage(8, 8, gradient) : Box(0xFF00FF00), 1 + 8 * i, 1);
        progress.calls.clear();
        ASSERT_TRUE(SaveAnimationAsGif(anim, nullptr, PathOf("phases.gif"))) << c.name;
        EXPECT_EQ(progress.Captions(), c.captions) << c.name;
        EXPECT_EQ(progress.calls.back(), "end") << c.name;
        EXPECT_EQ(progress.open, 0) << c.name;
    }
}

// A dithered gradient that does not change between frames is not written again: each frame
// after the first holds little more than a box's old and new places. The gradient is the banner
// background with a box moving over it, or an object over a transparent banner beside a row of
// boxes that grows to the left, so that the frames' cut-outs start further left.
TEST_F(GifExport, StillDitheredAreaIsNotRewritten) {
    constexpr int w = 160, h = 48;
    const auto gradient = [](int x, int y) {
        return 0xFF000000u | (uint32_t(x * 255 / (w - 1)) << 16) |
               (uint32_t(y * 255 / (h - 1)) << 8) | uint32_t((x + y) * 255 / (w + h));
    };
    for (bool asBackground : {true, false}) {
        SCOPED_TRACE(asBackground ? "background" : "object");
        CAnimation anim;
        anim.m_nWidth = w;
        anim.m_nHeight = h;
        anim.m_nDither = kQelDitherPattern;
        CItemRef background(asBackground ? NewBitmapItem(MakeImage(w, h, gradient), 0, 0)
                                         : nullptr);
        for (int i = 0; i < 6; ++i) {
            CAnimFrame* frame = AppendFrame(anim);
            if (asBackground) {
                PlaceImage(frame, Box(0xFFFFFFFF, 8, 8), 10 + 28 * i, 36);
            } else {
                PlaceImage(frame, MakeImage(100, 30, gradient), 40, 4);
                for (int j = 0; j <= i; ++j)
                    PlaceImage(frame, Box(0xFFFFFFFF, 8, 8), 150 - 28 * j, 36);
            }
        }
        const std::string path = PathOf("gradient.gif");
        ASSERT_TRUE(SaveAnimationAsGif(anim, background.get(), path));
        PlayedGif gif;
        ASSERT_TRUE(PlayGif(path, gif));
        ASSERT_EQ(gif.frames.size(), 6u);
        for (size_t i = 1; i < gif.frames.size(); ++i) {
            EXPECT_LE(gif.frames[i].width * gif.frames[i].height, 36 * 8) << "frame " << i;
            const Pixels32 expected =
                ExpectedScreen(*anim.GetFrame(int(i)), background.get(), w, h, anim.m_crMatte);
            double sum = 0;
            int worst = 0;
            for (size_t p = 0; p < expected.size(); ++p) {
                const int d = PixelDistance(expected[p], gif.frames[i].screen[p]);
                worst = std::max(worst, d);
                sum += d;
            }
            EXPECT_LT(worst, 48) << "frame " << i;
            EXPECT_LT(sum / double(expected.size()), 10.0) << "frame " << i;
        }
    }
}

// Banners of few colours as a user makes them, written as an animation or as the active frame.
struct ColourScene {
    const char* name;
    bool activeFrame;
    std::function<CObjItem*(CAnimation&)> build;
};

// A white banner but for its top-left pixel, with a blue rectangle.
CObjItem* RectangleBesideATransparentPixel(CAnimation& a) {
    CAnimFrame* frame = AppendFrame(a);
    PlaceImage(frame,
               MakeImage(kSceneW, kSceneH,
                         [](int x, int y) { return x == 0 && y == 0 ? 0u : 0xFFFFFFFFu; }),
               0, 0);
    PlaceImage(frame, SolidImage(10, 6, 0xFF2040C0), 12, 8);
    return nullptr;
}

// The first three have two colours.
const ColourScene kColourScenes[] = {
    {"a rectangle and its duplicate", false,
     [](CAnimation& a) -> CObjItem* {
         for (int i = 0; i < 2; ++i)
             PlaceImage(AppendFrame(a), SolidImage(10, 6, 0xFF2040C0), 12, 8);
         return NewBitmapItem(SolidImage(kSceneW, kSceneH, 0xFFFFFFFF), 0, 0);
     }},
    {"one frame with a transparent pixel", false, RectangleBesideATransparentPixel},
    {"the active frame with a transparent pixel", true, RectangleBesideATransparentPixel},
    {"a gradient under a moving box", false,
     [](CAnimation& a) -> CObjItem* {
         for (int i = 0; i < 2; ++i)
             PlaceImage(AppendFrame(a), Box(0xFFFFD000), 4 + 20 * i, 10);
         return NewBitmapItem(MakeImage(kSceneW, kSceneH,
                                        [](int x, int y) {
                                            return 0xFF000000u | uint32_t(x * 6) << 16 |
                                                   uint32_t(y * 10) << 8 | uint32_t(x + y);
                                        }),
                              0, 0);
     }},
};

// Writes the container, filled by the scene, at the colour count to the path.
bool WriteColourScene(const ColourScene& scene, int colours, CAnimation& anim, CObjItem* background,
                      const std::string& path) {
    anim.m_nColors = colours;
    return scene.activeFrame
               ? SaveActiveFrame(*anim.GetFrame(0), anim, background, path, 0) != FALSE
               : SaveAnimationAsGif(anim, background, path) != FALSE;
}

uint64_t FileHash(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
        hash = (hash ^ uint8_t(*it)) * 1099511628211ull;
    return hash;
}

// Two colours with a transparent slot: the quantiser still gets two, and the palette grows to
// four entries to hold the slot after them.
TEST_F(GifExport, TwoColoursKeepTheRectangleBesideTheTransparentSlot) {
    for (size_t i = 0; i < 3; ++i) {
        const ColourScene& scene = kColourScenes[i];
        SCOPED_TRACE(scene.name);
        CAnimation anim;
        anim.m_nWidth = kSceneW;
        anim.m_nHeight = kSceneH;
        CItemRef background(scene.build(anim));
        const std::string path = PathOf("two.gif");
        ASSERT_TRUE(WriteColourScene(scene, 2, anim, background.get(), path));
        PlayedGif gif;
        ASSERT_TRUE(PlayGif(path, gif));
        EXPECT_EQ(gif.paletteSize, 4);
        ASSERT_EQ(gif.frames.size(), 1u);
        EXPECT_EQ(gif.frames[0].screen, ExpectedScreen(*anim.GetFrame(0), background.get(), kSceneW,
                                                       kSceneH, anim.m_crMatte));
    }
}

// Every other colour count writes the bytes it always wrote: the hashes are those of the files
// written before two colours got their own quantiser count.
TEST_F(GifExport, OtherColourCountsWriteTheSameBytes) {
    const struct {
        size_t scene;
        int colours;
        uint64_t hash;
    } kCases[] = {{0, 256, 0x74e0cd8036c5b395}, {1, 256, 0xe4edb68dcddaba04},
                  {2, 256, 0xe559900c4b2cf030}, {3, 256, 0x6900efbc0ab59c2a},
                  {3, 3, 0xc2a50c23c7e1cc95},   {3, 16, 0x92cc090a29cb784f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(kColourScenes[c.scene].name) + ", " + std::to_string(c.colours));
        const ColourScene& scene = kColourScenes[c.scene];
        CAnimation anim;
        anim.m_nWidth = kSceneW;
        anim.m_nHeight = kSceneH;
        CItemRef background(scene.build(anim));
        const std::string path = PathOf("same.gif");
        ASSERT_TRUE(WriteColourScene(scene, c.colours, anim, background.get(), path));
        EXPECT_EQ(FileHash(path), c.hash) << std::hex << FileHash(path);
    }
}

} // namespace
