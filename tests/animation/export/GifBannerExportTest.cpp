// Whole banners through the GIF export: what a player shows of the file is, frame by frame,
// exactly the frame as mapped to the palette, however the export cut, ordered and coded it.
#include "animation/export/ExportTestUtil.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/export/GifFrameMerger.h"
#include "animation/export/GifFrameStream.h"
#include "bench/GifBanners.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <gtest/gtest.h>

namespace {

struct MappedFrame {
    Pixels32 screen;                   // 0xFFRRGGBB, 0 where transparent
    const CAnimFrame* frame = nullptr; // the first document frame it shows
};

// An entry of the palette-mapped frames drawn at its place.
MappedFrame ScreenOf(const GifFrameEntry& e, int w, int h) {
    MappedFrame mapped{Pixels32(size_t(w) * h, 0), e.frame};
    const BITMAPINFOHEADER* dib = e.colour.get();
    const auto* palette =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
    const int bits = dib->biBitCount;
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < dib->biWidth; ++x) {
            if (e.mask && ((GetDibRow(e.mask.get(), y)[x / 8] >> (7 - x % 8)) & 1))
                continue;
            const int index = bits == 8   ? row[x]
                              : bits == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 15
                                          : (row[x / 8] >> (7 - x % 8)) & 1;
            const RGBQUAD c = palette[index];
            mapped.screen[size_t(e.y + y) * w + size_t(e.x + x)] =
                0xFF000000u | (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
        }
    }
    return mapped;
}

class GifBannerExport : public ExportFixture {};

// The frames as they are mapped to the palette and merged, against what a player shows of the
// export. Every banner of the benchmark
// takes part, each with a run of its frames where most happens: a wipe ending in a held picture
// shown twice, a zoom, panels sliding in, a caption ending its slide and a glow starting, a wipe
// turning into a fade, lines of text appearing.
TEST_F(GifBannerExport, EveryShownFrameIsTheMappedFrame) {
    const struct {
        GifBanners::Banner (*make)();
        int first, count;
    } kBanners[] = {
        {&GifBanners::GradientWipe, 5, 7},  {&GifBanners::PhotoZoom, 0, 6},
        {&GifBanners::FlatSlides, 4, 8},    {&GifBanners::SlideGlowPhoto, 7, 8},
        {&GifBanners::PhotoWipeFade, 7, 7}, {&GifBanners::FlatText, 0, 12},
    };
    for (const auto& b : kBanners) {
        GifBanners::Banner banner = b.make();
        SCOPED_TRACE(banner.name);
        CAnimation& anim = *banner.animation;
        while (anim.GetFrameCount() > b.first + b.count)
            anim.RemoveFrameAt(anim.GetFrameCount() - 1);
        for (int i = 0; i < b.first; ++i)
            anim.RemoveFrameAt(0);
        ASSERT_EQ(anim.GetFrameCount(), b.count);
        // The frames as the export maps and merges them, before it cuts, orders and codes them.
        CGifFrameStream stream(anim, banner.background);
        GifPaletteFacts palette;
        const auto none = [](size_t) { return true; };
        ASSERT_TRUE(stream.BuildPalette(anim.m_nColors, palette, nullptr, none));
        std::vector<MappedFrame> expected;
        CGifFrameMerger merger([&](GifFrameEntry&& e) {
            expected.push_back(ScreenOf(e, anim.m_nWidth, anim.m_nHeight));
            return true;
        });
        ASSERT_TRUE(stream.MapFrames(
            *palette.quantizer, anim.m_nDither, anim.m_nIntensity, nullptr,
            [&](GifFrameEntry&& e) { return merger.Add(std::move(e)); }, none));
        merger.Finish();

        const std::string path = PathOf(banner.name + ".gif");
        ASSERT_TRUE(SaveAnimationAsGif(anim, banner.background, path));

        PlayedGif gif;
        ASSERT_TRUE(PlayGif(path, gif));
        ASSERT_EQ(gif.frames.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(gif.frames[i].screen == expected[i].screen) << "image " << i;
            // And close to the frame as rendered at 24 bits.
            const Pixels32 rendered = ExpectedScreen(*expected[i].frame, banner.background,
                                                     anim.m_nWidth, anim.m_nHeight, anim.m_crMatte);
            double sum = 0;
            for (size_t p = 0; p < rendered.size(); ++p)
                sum += PixelDistance(rendered[p], gif.frames[i].screen[p]);
            EXPECT_LT(sum / double(rendered.size()), 10.0) << "image " << i;
        }
    }
}

} // namespace
