// Frame optimisation of an animated GIF: every frame after the first is replaced by the smallest
// image that turns what is already on the screen into that frame, and the frame before it gets
// the disposal method that leaves the screen that image was cut against. For each pair of
// frames up to three variants are tried (one per disposal method of the earlier frame); each is
// cut out by the frame kit's CSpiltEmbededDIB and measured in coded bytes by CLzwSizeCounter.
#pragma once

#include "animation/export/GifImage.h"
#include "animation/export/LzwSizeCounter.h"

#include <functional>
#include <memory>
#include <vector>

// Disposal methods of a GIF frame as the optimiser chooses them.
constexpr int kGifDisposeNone = 0; // not chosen (yet)
constexpr int kGifDoNotDispose = 1;
constexpr int kGifRestoreBackground = 2;
constexpr int kGifRestorePrevious = 3;

// One frame as the optimiser sees it.
struct GifOptimizerFrame {
    GifImage image;                 // the frame's full image; replaced by the image to write
    BOOL interlaced = FALSE;        // bit 6 (0x40) of the frame's image-descriptor byte
    int disposal = kGifDisposeNone; // chosen for every frame that has a successor
};

// Kept across the pairs of one run; owns its images.
struct GifOptimizerState {
    GifImage before;    // the full image of the frame before the earlier frame, when known
    GifImage pending;   // the image that will be written for the earlier frame
    GifImage candidate; // the best image so far for the later frame
    DWORD bestSize = 0; // coded size of the candidate
    int variant = kGifDisposeNone;
    CLzwSizeCounter counter;
};

// Palette facts of the frames being measured: every image uses transIndex for its transparent
// pixels and a palette of paletteSize entries.
struct GifCodingFacts {
    int transIndex = 0;
    int paletteSize = 256;
};

// The optimiser fed one frame at a time and handing each frame on, in order, once its pair with
// the next is done: its image replaced by the one to write and its disposal method chosen (the
// last frame keeps kGifDisposeNone). The first variant of a window of pairs is measured at once
// on the processor's cores, so a window of frames is held, whatever the frame count.
class CGifFrameOptimizer {
public:
    // Receives the frames in order; false stops the optimiser.
    using Emit = std::function<bool(GifOptimizerFrame&& frame)>;

    CGifFrameOptimizer(const GifCodingFacts& facts, BOOL oldBrowser, Emit emit);
    ~CGifFrameOptimizer();

    // The next frame with its full image. False when an emit refused.
    bool Add(GifOptimizerFrame&& frame);
    // The pairs left, then the last frame. False when an emit refused.
    bool Finish();

private:
    bool RunPairs();

    GifCodingFacts m_facts;
    BOOL m_bOldBrowser;
    Emit m_emit;
    std::unique_ptr<GifOptimizerState> m_state;
    std::vector<std::unique_ptr<GifOptimizerState>> m_workers;
    std::vector<GifOptimizerFrame> m_window; // the frame whose pair is next, then the later ones
    size_t m_nAdded = 0;
};

// Optimises the frames in place and sets the disposal method of every frame but the last;
// step receives the share done (0..1) after each pair and 1 at the end. Always TRUE.
BOOL OptimizeGifFrames(std::vector<GifOptimizerFrame>& frames, const GifCodingFacts& facts,
                       BOOL oldBrowser, const std::function<void(double)>& step);

// One pair: chooses the disposal method of earlier (never restore-to-previous for old
// browsers) and moves the images as that method needs.
void OptimizeGifFramePair(GifOptimizerState& state, const GifCodingFacts& facts,
                          GifOptimizerFrame& earlier, const GifOptimizerFrame& later,
                          BOOL oldBrowser);
