#include "animation/export/GifFrameOptimizer.h"
#include "qel/framekit/FrameTestImages.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;
using Screen = std::vector<std::string>;

struct FrameSpec {
    Rows rows; // the frame's full image; '.' transparent
    LONG x, y;
};

constexpr int kWidth = 8, kHeight = 5;

std::vector<GifOptimizerFrame> MakeFrames(const std::vector<FrameSpec>& specs) {
    std::vector<GifOptimizerFrame> frames;
    for (const FrameSpec& s : specs) {
        TestFrame f = FrameFromRows(s.rows);
        GifOptimizerFrame frame;
        frame.image.colour = std::move(f.colour);
        frame.image.mask = std::move(f.mask);
        frame.image.x = s.x;
        frame.image.y = s.y;
        frames.push_back(std::move(frame));
    }
    return frames;
}

void Draw(Screen& screen, const GifImage& image) {
    const Rows rows = RowsOf(image.colour.get(), image.mask.get());
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] != '.')
                screen.at(image.y + j).at(image.x + i) = rows[j][i];
}

// Shows the frames as a decoder does: each image drawn over the screen, then disposed of as its
// frame says (2 clears its rectangle, 3 brings back the screen from before it).
std::vector<Screen> Play(const std::vector<GifOptimizerFrame>& frames) {
    std::vector<Screen> shown;
    Screen screen(kHeight, std::string(kWidth, '.'));
    for (const GifOptimizerFrame& f : frames) {
        const Screen saved = screen;
        Draw(screen, f.image);
        shown.push_back(screen);
        if (f.disposal == kGifRestoreBackground) {
            for (LONG y = 0; y < f.image.colour->biHeight; ++y)
                for (LONG x = 0; x < f.image.colour->biWidth; ++x)
                    screen.at(f.image.y + y).at(f.image.x + x) = '.';
        } else if (f.disposal == kGifRestorePrevious) {
            screen = saved;
        }
    }
    return shown;
}

std::vector<Screen> Expected(const std::vector<FrameSpec>& specs) {
    std::vector<Screen> shown;
    for (const FrameSpec& s : specs) {
        Screen screen(kHeight, std::string(kWidth, '.'));
        GifOptimizerFrame f = std::move(MakeFrames({s})[0]);
        Draw(screen, f.image);
        shown.push_back(screen);
    }
    return shown;
}

const GifCodingFacts kFacts{255, 256};

// Animations as the export hands them over: full frames cropped to their opaque bounds.
const std::vector<std::vector<FrameSpec>> kAnimations = {
    // A block moving over a flat background, and back.
    {{{"00000000", "00000000", "00000000", "00000000", "00000000"}, 0, 0},
     {{"00000000", "01100000", "01100000", "00000000", "00000000"}, 0, 0},
     {{"00000000", "00011000", "00011000", "00000000", "00000000"}, 0, 0},
     {{"00000000", "01100000", "01100000", "00000000", "00000000"}, 0, 0},
     {{"00000000", "00000000", "00000000", "00000000", "00000000"}, 0, 0}},
    // An object on a transparent banner: it moves, changes, comes back.
    {{{"11", "11"}, 1, 1},
     {{"11", "11"}, 4, 1},
     {{"22", "2."}, 4, 2},
     {{"11", "11"}, 1, 1},
     {{"1..3", ".1.3"}, 1, 1}},
    // The opaque area shrinks and grows again.
    {{{"0000", "0000"}, 0, 0},
     {{"00", "00"}, 0, 0},
     {{"0000", "0000", "0000"}, 0, 0},
     {{"5"}, 3, 3},
     {{"0000", "0000"}, 0, 0}},
    // A wipe: each frame covers more of the old picture with the new one.
    {{{"aaaaaaaa", "aaaaaaaa", "aaaaaaaa"}, 0, 0},
     {{"bbaaaaaa", "bbaaaaaa", "bbaaaaaa"}, 0, 0},
     {{"bbbbaaaa", "bbbbaaaa", "bbbbaaaa"}, 0, 0},
     {{"bbbbbbaa", "bbbbbbaa", "bbbbbbaa"}, 0, 0},
     {{"bbbbbbbb", "bbbbbbbb", "bbbbbbbb"}, 0, 0}},
    // A busy picture in which most pixels change and some stay, scattered: the unchanged ones
    // may each be kept or made transparent.
    {{{"01234567", "76543210", "02461357", "13570246", "01234567"}, 0, 0},
     {{"01734560", "71543217", "02761351", "13570746", "71234560"}, 0, 0},
     {{"91734569", "71549217", "92761359", "13579746", "71234569"}, 0, 0}},
};

TEST(GifFrameOptimizer, EveryAnimationPlaysAsItsFrames) {
    for (size_t a = 0; a < kAnimations.size(); ++a)
        for (BOOL oldBrowser : {FALSE, TRUE}) {
            std::vector<GifOptimizerFrame> frames = MakeFrames(kAnimations[a]);
            ASSERT_TRUE(OptimizeGifFrames(frames, kFacts, oldBrowser, nullptr));
            EXPECT_EQ(Play(frames), Expected(kAnimations[a]))
                << "animation " << a << (oldBrowser ? " for old browsers" : "");
            for (size_t i = 0; i + 1 < frames.size(); ++i) {
                EXPECT_NE(frames[i].disposal, kGifDisposeNone) << a << " frame " << i;
                if (oldBrowser) {
                    EXPECT_NE(frames[i].disposal, kGifRestorePrevious) << a << " frame " << i;
                }
            }
        }
}

TEST(GifFrameOptimizer, WritesOnlyWhatChanges) {
    std::vector<GifOptimizerFrame> frames = MakeFrames(kAnimations[3]);
    OptimizeGifFrames(frames, kFacts, FALSE, nullptr);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(RowsOf(frames[i].image.colour.get(), frames[i].image.mask.get()),
                  (Rows{"bb", "bb", "bb"}))
            << i;
        EXPECT_EQ(frames[i].image.x, LONG(2 * i - 2));
    }
    EXPECT_EQ(frames[0].disposal, kGifDoNotDispose);
}

TEST(GifFrameOptimizer, ReturnToTheFrameBeforeIsOnePixel) {
    // A, B, A: the third frame is what restoring the screen from before B shows. Drawing the
    // one changed pixel back codes at the same size as one transparent pixel: index 35 and the
    // transparent index 36 both take 6 bits, so the restoring variant is taken.
    const GifCodingFacts facts{36, 64};
    const std::vector<FrameSpec> specs = {
        {{"zzz", "zzz"}, 0, 0}, {{"zzz", "z1z"}, 0, 0}, {{"zzz", "zzz"}, 0, 0}};
    std::vector<GifOptimizerFrame> frames = MakeFrames(specs);
    OptimizeGifFrames(frames, facts, FALSE, nullptr);
    EXPECT_EQ(frames[1].disposal, kGifRestorePrevious);
    EXPECT_EQ(RowsOf(frames[2].image.colour.get(), frames[2].image.mask.get()), (Rows{"."}));

    std::vector<GifOptimizerFrame> old = MakeFrames(specs);
    OptimizeGifFrames(old, facts, TRUE, nullptr);
    EXPECT_EQ(old[1].disposal, kGifDoNotDispose);
    EXPECT_EQ(RowsOf(old[2].image.colour.get(), old[2].image.mask.get()), (Rows{"z"}));
}

TEST(GifFrameOptimizer, TakesWhatWorksWhenDrawingOverFails) {
    // The second frame adds an object that the third takes away: drawing over the second frame
    // cannot remove it, restoring the first frame's screen can, and so can clearing what the
    // second frame wrote.
    const std::vector<FrameSpec> specs = {{{"1.......", "1......."}, 0, 0},
                                          {{"1.....2.", "1.....2."}, 0, 0},
                                          {{"1.......", "1......."}, 0, 0}};
    std::vector<GifOptimizerFrame> frames = MakeFrames(specs);
    OptimizeGifFrames(frames, kFacts, FALSE, nullptr);
    EXPECT_EQ(frames[1].disposal, kGifRestorePrevious);
    EXPECT_EQ(RowsOf(frames[2].image.colour.get(), frames[2].image.mask.get()), (Rows{"."}));

    std::vector<GifOptimizerFrame> old = MakeFrames(specs);
    OptimizeGifFrames(old, kFacts, TRUE, nullptr);
    EXPECT_EQ(old[1].disposal, kGifRestoreBackground);
    EXPECT_EQ(RowsOf(old[1].image.colour.get(), old[1].image.mask.get()), (Rows{"2", "2"}));
    EXPECT_EQ(RowsOf(old[2].image.colour.get(), old[2].image.mask.get()), (Rows{"."}));
}

TEST(GifFrameOptimizer, NothingFitsWritesBothWhole) {
    // The opaque area shrinks on a frame whose predecessor was written whole: only clearing
    // the earlier frame and writing the later one whole shows it.
    const std::vector<FrameSpec> specs = {{{"0000", "0000"}, 0, 0}, {{"00", "00"}, 0, 0}};
    std::vector<GifOptimizerFrame> frames = MakeFrames(specs);
    OptimizeGifFrames(frames, kFacts, FALSE, nullptr);
    EXPECT_EQ(frames[0].disposal, kGifRestoreBackground);
    EXPECT_EQ(RowsOf(frames[0].image.colour.get(), nullptr), (Rows{"0000", "0000"}));
    EXPECT_EQ(RowsOf(frames[1].image.colour.get(), frames[1].image.mask.get()), (Rows{"00", "00"}));
}

TEST(GifFrameOptimizer, StepsThroughThePairs) {
    std::vector<double> steps;
    std::vector<GifOptimizerFrame> frames = MakeFrames(kAnimations[0]);
    OptimizeGifFrames(frames, kFacts, FALSE, [&](double s) { steps.push_back(s); });
    EXPECT_EQ(steps, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.0}));

    // One frame is left as it is.
    steps.clear();
    std::vector<GifOptimizerFrame> one = MakeFrames({kAnimations[1][0]});
    OptimizeGifFrames(one, kFacts, FALSE, [&](double s) { steps.push_back(s); });
    EXPECT_EQ(steps, (std::vector<double>{1.0}));
    EXPECT_EQ(RowsOf(one[0].image.colour.get(), nullptr), (Rows{"11", "11"}));
    EXPECT_EQ(one[0].disposal, kGifDisposeNone);
}

} // namespace

// Fed frame by frame, the optimiser measures a window of pairs at once: across the windows' edges
// every image and disposal is the one the pairs give taken one after another.
TEST(GifFrameOptimizer, WindowsGiveWhatThePairsGiveOneByOne) {
    std::vector<FrameSpec> specs;
    for (int round = 0; round < 8; ++round)
        for (const std::vector<FrameSpec>& animation : {kAnimations[0], kAnimations[1]})
            specs.insert(specs.end(), animation.begin(), animation.end());
    for (BOOL oldBrowser : {FALSE, TRUE}) {
        std::vector<GifOptimizerFrame> windowed = MakeFrames(specs);
        OptimizeGifFrames(windowed, kFacts, oldBrowser, nullptr);

        std::vector<GifOptimizerFrame> paired = MakeFrames(specs);
        GifOptimizerState state;
        state.pending = CopyGifImage(paired[0].image);
        for (size_t i = 0; i + 1 < paired.size(); ++i)
            OptimizeGifFramePair(state, kFacts, paired[i], paired[i + 1], oldBrowser);
        paired.back().image = std::move(state.pending);

        ASSERT_EQ(windowed.size(), paired.size());
        for (size_t i = 0; i < paired.size(); ++i) {
            const GifImage& a = windowed[i].image;
            const GifImage& b = paired[i].image;
            EXPECT_EQ(windowed[i].disposal, paired[i].disposal) << i;
            EXPECT_EQ(RowsOf(a.colour.get(), a.mask.get()), RowsOf(b.colour.get(), b.mask.get()))
                << i;
            EXPECT_EQ(a.x, b.x) << i;
            EXPECT_EQ(a.y, b.y) << i;
        }
        EXPECT_EQ(Play(windowed), Expected(specs));
    }
}
