#include "animation/export/GifFrameOptimizer.h"

#include "qel/framekit/FrameKitDib.h"
#include "qel/framekit/SpiltEmbededDIB.h"

#include <algorithm>
#include <memory>

namespace {

POINT PosOf(const GifImage& image) {
    return {image.x, image.y};
}

// Candidates of one variant, measured and kept in the state when they are small enough.
class CCandidates {
public:
    CCandidates(GifOptimizerState& state, const GifCodingFacts& facts, BOOL interlaced)
        : m_state(state), m_facts(facts), m_interlaced(interlaced) {}

    // Takes the image when there is no candidate yet or it measures below the best size (or
    // equal to it, with orEqual).
    bool Offer(GifImage&& image, bool orEqual) {
        const DWORD size =
            m_state.counter.Count(image.colour.get(), image.mask.get(), m_facts.transIndex,
                                  m_facts.paletteSize, m_interlaced);
        const bool take = m_state.candidate.IsEmpty() || size < m_state.bestSize ||
                          (orEqual && size == m_state.bestSize);
        if (take) {
            m_state.candidate = std::move(image);
            m_state.bestSize = size;
        }
        return take;
    }

private:
    GifOptimizerState& m_state;
    const GifCodingFacts& m_facts;
    BOOL m_interlaced;
};

bool SplitInto(const CSpiltEmbededDIB& split, bool transparency, GifImage& out, BOOL* alt) {
    POINT pos{0, 0};
    const BOOL ok = transparency ? split.SplitTransparency(out.colour, out.mask, pos, alt)
                                 : split.SplitOpacity(out.colour, out.mask, pos, alt);
    out.x = pos.x;
    out.y = pos.y;
    return ok != FALSE;
}

// Variants restore-to-previous and restore-to-background, against the given reference: an
// unchanged frame becomes one transparent pixel; else the opaque split, then the transparent
// one when it may be smaller. True when a result was taken.
bool TryRestoreVariant(CCandidates& candidates, const BITMAPINFOHEADER* refColour,
                       const BITMAPINFOHEADER* refMask, POINT refPos, const GifImage& later,
                       bool orEqual) {
    CSpiltEmbededDIB split;
    split.Reset(refColour, refMask, refPos, later.colour.get(), later.mask.get(), PosOf(later));
    if (!split.IsCanSpilt())
        return false;
    bool taken = false;
    BOOL alternative = FALSE;
    GifImage result;
    if (split.IsEqual()) {
        if (FrameKit::CreateTransparentPixel(later.colour.get(), result.colour, result.mask)) {
            result.x = later.x;
            result.y = later.y;
            taken = candidates.Offer(std::move(result), orEqual);
        }
    } else if (SplitInto(split, false, result, &alternative)) {
        taken = candidates.Offer(std::move(result), orEqual);
    }
    if (alternative) {
        GifImage second;
        if (SplitInto(split, true, second, nullptr))
            taken = candidates.Offer(std::move(second), orEqual) || taken;
    }
    return taken;
}

} // namespace

void OptimizeGifFramePair(GifOptimizerState& state, const GifCodingFacts& facts,
                          GifOptimizerFrame& earlier, const GifOptimizerFrame& later,
                          BOOL oldBrowser) {
    state.variant = kGifDisposeNone;
    state.candidate.Free();
    state.bestSize = 0;
    CCandidates candidates(state, facts, later.interlaced);
    const GifImage& full = earlier.image;

    // Do not dispose: the later frame is drawn over the earlier one.
    {
        CSpiltEmbededDIB split;
        split.Reset(full.colour.get(), full.mask.get(), PosOf(full), later.image.colour.get(),
                    later.image.mask.get(), PosOf(later.image));
        GifImage result;
        BOOL alternative = FALSE;
        if (split.IsCanSpilt() && SplitInto(split, false, result, &alternative)) {
            candidates.Offer(std::move(result), false);
            state.variant = kGifDoNotDispose;
            GifImage second;
            if (alternative && SplitInto(split, true, second, nullptr))
                candidates.Offer(std::move(second), false);
        }
    }

    // Restore to previous: the screen goes back to the frame before the earlier one.
    if (!oldBrowser && !state.before.IsEmpty() &&
        TryRestoreVariant(candidates, state.before.colour.get(), state.before.mask.get(),
                          PosOf(state.before), later.image, true))
        state.variant = kGifRestorePrevious;

    // Restore to background: the area written for the earlier frame is cleared.
    const GifImage& pending = state.pending;
    if (!full.IsEmpty() && !pending.IsEmpty() &&
        (pending.colour->biWidth < full.colour->biWidth ||
         pending.colour->biHeight < full.colour->biHeight)) {
        const int w = full.colour->biWidth, h = full.colour->biHeight;
        DibPtr mask =
            full.mask ? DibPtr(CopyDib(full.mask.get())) : FrameKit::CreateMaskDib(w, h, false);
        if (mask) {
            // The part of pending's area that lies on the earlier image.
            const int64_t left = std::max<int64_t>(0, int64_t(pending.x) - full.x);
            const int64_t top = std::max<int64_t>(0, int64_t(pending.y) - full.y);
            const int64_t right =
                std::min<int64_t>(w, int64_t(pending.x) - full.x + pending.colour->biWidth);
            const int64_t bottom =
                std::min<int64_t>(h, int64_t(pending.y) - full.y + pending.colour->biHeight);
            if (left < right && top < bottom)
                SetMaskRect(mask.get(), RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)});
            if (TryRestoreVariant(candidates, full.colour.get(), mask.get(), PosOf(full),
                                  later.image, false))
                state.variant = kGifRestoreBackground;
        }
    }

    switch (state.variant) {
    case kGifDoNotDispose:
        state.before = std::move(earlier.image);
        earlier.image = std::move(state.pending);
        state.pending = std::move(state.candidate);
        break;
    case kGifRestorePrevious:
        earlier.image = std::move(state.pending);
        state.pending = std::move(state.candidate);
        break;
    case kGifRestoreBackground:
        state.before.Free();
        earlier.image = std::move(state.pending);
        state.pending = std::move(state.candidate);
        break;
    default:
        // Nothing fits: the earlier frame is written whole and cleared after it, and the later
        // frame is written whole on the empty screen.
        state.before.Free();
        state.pending = CopyGifImage(later.image);
        state.variant = kGifRestoreBackground;
        break;
    }
    state.candidate.Free();
    earlier.disposal = state.variant;
}

BOOL OptimizeGifFrames(std::vector<GifOptimizerFrame>& frames, const GifCodingFacts& facts,
                       BOOL oldBrowser, const std::function<void(double)>& step) {
    const auto report = [&](double share) {
        if (step)
            step(share);
    };
    if (frames.size() < 2) {
        report(1.0);
        return TRUE;
    }
    auto state = std::make_unique<GifOptimizerState>();
    state->pending = CopyGifImage(frames[0].image);
    const size_t pairs = frames.size() - 1;
    for (size_t i = 0; i < pairs; ++i) {
        OptimizeGifFramePair(*state, facts, frames[i], frames[i + 1], oldBrowser);
        report(double(i + 1) / double(pairs));
    }
    frames.back().image = std::move(state->pending);
    state->before.Free();
    report(1.0);
    return TRUE;
}
