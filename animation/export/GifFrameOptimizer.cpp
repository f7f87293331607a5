#include "animation/export/GifFrameOptimizer.h"

#include "platform/Parallel.h"
#include "qel/framekit/FrameKitDib.h"
#include "qel/framekit/SpiltEmbededDIB.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

POINT PosOf(const GifImage& image) {
    return {image.x, image.y};
}

bool HasMaskBit(const BITMAPINFOHEADER* mask) {
    for (int y = 0; y < mask->biHeight; ++y) {
        const BYTE* row = GetDibRow(mask, y);
        for (int x = 0; x < mask->biWidth; ++x)
            if (FrameKit::IsMaskBitSet(row, x))
                return true;
    }
    return false;
}

// Candidates of one variant, measured and kept in the state when they are small enough.
class CCandidates {
public:
    CCandidates(GifOptimizerState& state, const GifCodingFacts& facts, BOOL interlaced)
        : m_state(state), m_facts(facts), m_interlaced(interlaced) {}

    // Sizes past the best one can never be taken, so no size is measured beyond it.
    DWORD Bound() const {
        return m_state.candidate.IsEmpty() ? CLzwSizeCounter::kNoBound : m_state.bestSize;
    }

    DWORD Measure(const GifImage& image, DWORD bound) {
        return m_state.counter.Count(image.colour.get(), image.mask.get(), m_facts.transIndex,
                                     m_facts.paletteSize, m_interlaced, bound);
    }

    // Takes the image when there is no candidate yet or it measures below the best size (or
    // equal to it, with orEqual).
    bool Offer(GifImage&& image, bool orEqual) {
        const DWORD size = Measure(image, Bound());
        return Offer(std::move(image), orEqual, size);
    }

    bool Offer(GifImage&& image, bool orEqual, DWORD size) {
        const bool take = m_state.candidate.IsEmpty() || size < m_state.bestSize ||
                          (orEqual && size == m_state.bestSize);
        if (take) {
            m_state.candidate = std::move(image);
            m_state.bestSize = size;
        }
        return take;
    }

    // The opaque split's image with each of its unchanged pixels (set in the transparent
    // split's mask, clear in its own) kept or made transparent, whichever codes shorter there.
    // Empty when that gives one of the two splits again, when it measures past bound, or on
    // failure.
    GifImage Mix(const GifImage& opaque, const GifImage& transparent, DWORD bound, DWORD& size) {
        GifImage mixed;
        const BITMAPINFOHEADER* colour = opaque.colour.get();
        if (!colour || !transparent.mask)
            return mixed;
        DibPtr chosen = opaque.mask
                            ? DibPtr(CopyDib(opaque.mask.get()))
                            : FrameKit::CreateMaskDib(colour->biWidth, colour->biHeight, false);
        if (!chosen)
            return mixed;
        size = m_state.counter.ChooseTransparent(colour, opaque.mask.get(), transparent.mask.get(),
                                                 m_facts.transIndex, m_facts.paletteSize,
                                                 m_interlaced, chosen.get(), bound);
        const auto same = [&](const BITMAPINFOHEADER* mask) {
            return mask && std::memcmp(mask, chosen.get(), GetDibTotalSize(mask)) == 0;
        };
        if (size == 0 || (bound != CLzwSizeCounter::kNoBound && size > bound) ||
            same(transparent.mask.get()) ||
            (opaque.mask ? same(opaque.mask.get()) : !HasMaskBit(chosen.get())))
            return mixed;
        mixed.colour.reset(CopyDib(colour));
        if (!mixed.colour)
            return mixed;
        mixed.mask = std::move(chosen);
        mixed.x = opaque.x;
        mixed.y = opaque.y;
        return mixed;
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

struct SplitOffers {
    bool opaque = false; // the opaque split succeeded
    bool taken = false;  // a result was taken
};

// The opaque split; when its rectangle holds unchanged pixels, then the transparent split and
// the mix of the two, offered in that order. All three are measured before any is taken (the
// mix is made from the other two), each only as far as it can still win. The mix, which mostly
// wins, is measured first: a split that measures past it can never be the one taken.
SplitOffers OfferSplits(CCandidates& candidates, const CSpiltEmbededDIB& split, bool orEqual) {
    SplitOffers offers;
    GifImage opaque, transparent, mixed;
    BOOL alternative = FALSE;
    if (!SplitInto(split, false, opaque, &alternative))
        return offers;
    offers.opaque = true;
    const bool both = alternative && SplitInto(split, true, transparent, nullptr);

    GifImage* winner = nullptr;
    bool any = candidates.Bound() != CLzwSizeCounter::kNoBound;
    DWORD best = candidates.Bound();
    const auto consider = [&](GifImage& image, DWORD size) {
        if (!any || size < best || (orEqual && size == best)) {
            any = true;
            best = size;
            winner = &image;
        }
    };
    const auto bound = [&] { return any ? best : CLzwSizeCounter::kNoBound; };
    DWORD mixedSize = CLzwSizeCounter::kNoBound;
    if (both)
        mixed = candidates.Mix(opaque, transparent, bound(), mixedSize);
    // Past the mix's size a split measures as bound + 1, more than the mix, which then wins.
    const DWORD mixBound = mixed.IsEmpty() ? CLzwSizeCounter::kNoBound : mixedSize;
    consider(opaque, candidates.Measure(opaque, std::min(bound(), mixBound)));
    if (both)
        consider(transparent, candidates.Measure(transparent, std::min(bound(), mixBound)));
    if (!mixed.IsEmpty())
        consider(mixed, mixedSize);
    if (winner)
        offers.taken = candidates.Offer(std::move(*winner), true, best);
    return offers;
}

// Variants restore-to-previous and restore-to-background, against the given reference: an
// unchanged frame becomes one transparent pixel; else the splits. True when a result was
// taken.
bool TryRestoreVariant(CCandidates& candidates, const BITMAPINFOHEADER* refColour,
                       const BITMAPINFOHEADER* refMask, POINT refPos, const GifImage& later,
                       bool orEqual) {
    CSpiltEmbededDIB split;
    split.Reset(refColour, refMask, refPos, later.colour.get(), later.mask.get(), PosOf(later));
    if (!split.IsCanSpilt())
        return false;
    if (split.IsEqual()) {
        GifImage result;
        if (!FrameKit::CreateTransparentPixel(later.colour.get(), result.colour, result.mask))
            return false;
        result.x = later.x;
        result.y = later.y;
        return candidates.Offer(std::move(result), orEqual);
    }
    return OfferSplits(candidates, split, orEqual).taken;
}

// Variant do-not-dispose, the first tried: the later frame is drawn over the earlier one, full.
// It depends on the two frames alone. Starts the state's choice.
void DrawOver(GifOptimizerState& state, const GifCodingFacts& facts, const GifImage& full,
              const GifOptimizerFrame& later) {
    state.variant = kGifDisposeNone;
    state.candidate.Free();
    state.bestSize = 0;
    CCandidates candidates(state, facts, later.interlaced);
    CSpiltEmbededDIB split;
    split.Reset(full.colour.get(), full.mask.get(), PosOf(full), later.image.colour.get(),
                later.image.mask.get(), PosOf(later.image));
    if (split.IsCanSpilt() && OfferSplits(candidates, split, false).opaque)
        state.variant = kGifDoNotDispose;
}

// The rest of a pair after DrawOver: the variants that depend on the choices before, then the
// images moved as the method chosen needs.
void FinishPair(GifOptimizerState& state, const GifCodingFacts& facts, GifOptimizerFrame& earlier,
                const GifOptimizerFrame& later, BOOL oldBrowser) {
    CCandidates candidates(state, facts, later.interlaced);
    const GifImage& full = earlier.image;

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

// What DrawOver chose for one pair, measured ahead.
struct DrawnOver {
    int variant = kGifDisposeNone;
    GifImage candidate;
    DWORD size = 0;
};

} // namespace

void OptimizeGifFramePair(GifOptimizerState& state, const GifCodingFacts& facts,
                          GifOptimizerFrame& earlier, const GifOptimizerFrame& later,
                          BOOL oldBrowser) {
    DrawOver(state, facts, earlier.image, later);
    FinishPair(state, facts, earlier, later, oldBrowser);
}

CGifFrameOptimizer::CGifFrameOptimizer(const GifCodingFacts& facts, BOOL oldBrowser, Emit emit)
    : m_facts(facts), m_bOldBrowser(oldBrowser), m_emit(std::move(emit)),
      m_state(std::make_unique<GifOptimizerState>()),
      m_workers(static_cast<size_t>(ParallelThreads())) {}

CGifFrameOptimizer::~CGifFrameOptimizer() = default;

bool CGifFrameOptimizer::Add(GifOptimizerFrame&& frame) {
    if (m_nAdded++ == 0)
        m_state->pending = CopyGifImage(frame.image);
    m_window.push_back(std::move(frame));
    // Two pairs a thread, as the cores take them.
    return m_window.size() <= 2 * m_workers.size() || RunPairs();
}

bool CGifFrameOptimizer::RunPairs() {
    if (m_window.size() < 2)
        return true;
    const size_t pairs = m_window.size() - 1;
    // The first variant of each pair depends on its two full frames alone, so the window's are
    // measured at once on the processor's cores. A pair's earlier frame is replaced only when
    // the pair ends, after the first variants of the pairs from it on were measured.
    std::vector<DrawnOver> ahead(pairs);
    ParallelFor(pairs, [&](size_t i, int worker) {
        std::unique_ptr<GifOptimizerState>& own = m_workers[size_t(worker)];
        if (!own)
            own = std::make_unique<GifOptimizerState>();
        DrawOver(*own, m_facts, m_window[i].image, m_window[i + 1]);
        ahead[i] = DrawnOver{own->variant, std::move(own->candidate), own->bestSize};
    });
    for (size_t i = 0; i < pairs; ++i) {
        m_state->variant = ahead[i].variant;
        m_state->candidate = std::move(ahead[i].candidate);
        m_state->bestSize = ahead[i].size;
        FinishPair(*m_state, m_facts, m_window[i], m_window[i + 1], m_bOldBrowser);
        if (!m_emit(std::move(m_window[i])))
            return false;
    }
    m_window.erase(m_window.begin(), m_window.begin() + std::ptrdiff_t(pairs));
    return true;
}

bool CGifFrameOptimizer::Finish() {
    if (m_window.empty())
        return true;
    if (!RunPairs())
        return false;
    GifOptimizerFrame last = std::move(m_window.back());
    m_window.clear();
    if (m_nAdded > 1)
        last.image = std::move(m_state->pending);
    m_state->before.Free();
    m_state->pending.Free();
    return m_emit(std::move(last));
}

BOOL OptimizeGifFrames(std::vector<GifOptimizerFrame>& frames, const GifCodingFacts& facts,
                       BOOL oldBrowser, const std::function<void(double)>& step) {
    const auto report = [&](double share) {
        if (step)
            step(share);
    };
    const size_t pairs = frames.empty() ? 0 : frames.size() - 1;
    size_t done = 0;
    CGifFrameOptimizer optimizer(facts, oldBrowser, [&](GifOptimizerFrame&& frame) {
        frames[done++] = std::move(frame);
        if (done <= pairs)
            report(double(done) / double(pairs));
        return true;
    });
    for (GifOptimizerFrame& frame : frames)
        optimizer.Add(std::move(frame));
    optimizer.Finish();
    report(1.0);
    return TRUE;
}
