#include "animation/export/GifAnimationExport.h"

#include "animation/export/ExportPaths.h"
#include "animation/export/ExportProgress.h"
#include "animation/export/GifFileWriter.h"
#include "animation/export/GifFrameMerger.h"
#include "animation/export/GifFrameOptimizer.h"
#include "animation/export/GifFrameStream.h"
#include "animation/export/GifPaletteOrder.h"
#include "model/frame/Animation.h"
#include "qel/imageio/QelImageInfoPack.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <deque>
#include <memory>

namespace {

GifImage ImageOf(GifFrameEntry& entry) {
    GifImage image;
    image.colour = std::move(entry.colour);
    image.mask = std::move(entry.mask);
    image.x = entry.x;
    image.y = entry.y;
    return image;
}

// Pass 2: the frames mapped and merged, only to find the palette order their changes code best
// in; reorder tells whether newIndex holds one. FALSE when a frame cannot be rendered or mapped.
BOOL FindPaletteOrder(CGifFrameStream& stream, CQelQColorQuantizer& quantizer,
                      const CAnimation& animation, int leafs, CStatusProgressSink& sink,
                      const CGifFrameStream::Step& step, int (&newIndex)[256], bool& reorder) {
    reorder = false;
    CGifPaletteOrder order(leafs);
    if (!order.Usable())
        return TRUE;
    sink.Begin("Comparing frames...", 100, 0);
    CGifFrameMerger merger([&](GifFrameEntry&& entry) {
        order.Add(std::move(entry));
        return true;
    });
    const BOOL mapped = stream.MapFrames(
        quantizer, animation.m_nDither, animation.m_nIntensity, nullptr,
        [&](GifFrameEntry&& entry) { return merger.Add(std::move(entry)); }, step);
    sink.End();
    if (!mapped)
        return FALSE;
    merger.Finish();
    reorder = order.Finish(newIndex);
    return TRUE;
}

// An image ready for the file and the document frame it shows.
struct ReadyImage {
    GifImage image;
    CAnimFrame* frame = nullptr;
    WORD delay = 0;
    int disposal = kGifDisposeNone; // chosen for the frame; none for the last
};

// Pass 3: the frames mapped again (renumbered to the order found), merged and optimised beside
// the calling thread, which writes each image with its frame's bytes as it comes.
BOOL WriteFrames(CGifFrameStream& stream, CAnimation& animation, const GifPaletteFacts& palette,
                 const int (*newIndex)[256], const std::string& path, CStatusProgressSink& sink,
                 const CGifFrameStream::Step& step, std::vector<SGifDisposal>& chosen,
                 const std::string& writeCaption, SWriteFailure* failure) {
    const GifFileFacts facts{animation.m_nWidth, animation.m_nHeight, palette.paletteSize,
                             palette.transIndex,
                             animation.m_bLoopForever ? 0 : animation.m_nLoopCount};
    CGifFileWriter file(facts);
    if (!file.Create(path)) {
        if (failure)
            *failure = file.GetFailure();
        return FALSE;
    }
    const std::string caption =
        writeCaption.empty() ? "Saving to file " + FileNameOf(path) : writeCaption;
    const bool only = stream.Count() == 1;

    // Made beside the calling thread, taken by it between two chunks.
    std::deque<ReadyImage> ready;
    // The merged frames leave the optimiser in the order they came; their document frames and
    // delays wait here meanwhile.
    std::deque<ReadyImage> waiting;
    const GifCodingFacts coding{palette.transIndex, palette.paletteSize};
    CGifFrameOptimizer optimizer(coding, animation.m_bOldBrowser, [&](GifOptimizerFrame&& f) {
        ReadyImage out = std::move(waiting.front());
        waiting.pop_front();
        out.image = std::move(f.image);
        out.disposal = f.disposal;
        ready.push_back(std::move(out));
        return true;
    });
    CGifFrameMerger merger([&](GifFrameEntry&& entry) {
        waiting.push_back(ReadyImage{{}, entry.frame, entry.delay, kGifDisposeNone});
        GifOptimizerFrame f;
        f.interlaced = (entry.descriptor & 0x40) ? TRUE : FALSE;
        f.image = ImageOf(entry);
        return optimizer.Add(std::move(f));
    });
    const auto write = [&] {
        for (; !ready.empty(); ready.pop_front()) {
            ReadyImage& r = ready.front();
            // The last frame has no successor to choose for; it keeps its own method. The frame
            // itself is the caller's to change, once the export is over.
            BYTE control = r.frame->m_byControl;
            if (r.disposal != kGifDisposeNone) {
                control = WithDisposalMethod(control, r.disposal);
                chosen.push_back({r.frame, r.disposal});
            }
            if (!file.Add(std::move(r.image), r.delay, r.frame->m_byDescriptor, control))
                return false;
        }
        return true;
    };

    // An only frame is mapped row by row on the status bar, then written.
    std::unique_ptr<CQuantizerProgress> rows;
    if (only) {
        rows = std::make_unique<CQuantizerProgress>("Converting to GIF file format...");
        BeginStatusProgress("Converting to GIF file format...");
    } else {
        sink.Begin(caption, 100, 0);
    }
    const BOOL mapped = stream.MapFrames(
        *palette.quantizer, animation.m_nDither, animation.m_nIntensity, rows.get(),
        [&](GifFrameEntry&& entry) {
            if (newIndex)
                ReindexGifImage(entry.colour.get(), *newIndex, palette.leafs);
            if (!only)
                return merger.Add(std::move(entry));
            ready.push_back(ReadyImage{ImageOf(entry), entry.frame, entry.delay, kGifDisposeNone});
            return true;
        },
        [&](size_t i) {
            if (only) {
                EndStatusProgress();
                sink.Begin(caption, 100, 0);
            }
            return write() && step(i);
        });
    const BOOL written =
        mapped && merger.Finish() && optimizer.Finish() && write() && file.Commit();
    if (failure)
        *failure = file.GetFailure();
    sink.Step(1.0);
    return written;
}

BOOL ExportGif(CAnimation& animation, CObjItem* background, const std::string& path,
               std::vector<SGifDisposal>& chosen, const std::string& writeCaption,
               SWriteFailure* failure) {
    CGifFrameStream stream(animation, background);
    const size_t n = stream.Count();
    if (n == 0)
        return FALSE;
    CStatusProgressSink sink;
    const auto step = [&](size_t i) {
        sink.Step(double(i + 1) / double(n));
        return true;
    };

    // Pass 1: the colours of every frame, for one palette. An only frame is rendered and
    // counted row by row on the status bar, and kept for the pass that writes it.
    std::unique_ptr<CQuantizerProgress> rows;
    if (n == 1) {
        sink.Begin("Initializing...", 100, 0);
        GifFrameEntry entry;
        const BOOL rendered = stream.Render(0, entry, &sink);
        sink.Step(1.0);
        sink.End();
        if (!rendered)
            return FALSE;
        stream.KeepOnly(std::move(entry));
        rows = std::make_unique<CQuantizerProgress>("Selecting palette information...");
    }
    sink.Begin("Selecting palette information...", 100, 0);
    GifPaletteFacts palette;
    const BOOL built = stream.BuildPalette(animation.m_nColors, palette, rows.get(), step);
    sink.End();
    if (!built)
        return FALSE;

    // Pass 2: the palette order, when there are frames to compare.
    int newIndex[256];
    bool reorder = false;
    if (n > 1 && !FindPaletteOrder(stream, *palette.quantizer, animation, palette.leafs, sink, step,
                                   newIndex, reorder))
        return FALSE;
    return WriteFrames(stream, animation, palette, reorder ? &newIndex : nullptr, path, sink, step,
                       chosen, writeCaption, failure);
}

} // namespace

BOOL WriteAnimationGif(CAnimation& animation, CObjItem* background, const std::string& path,
                       std::vector<SGifDisposal>& chosen, const std::string& writeCaption,
                       SWriteFailure* failure) {
    // A path that the image library could not hold is refused as it always was.
    CQelImageInfoPack pack;
    if (!pack.SetPath(path) || UpperExtensionOf(path) != "GIF")
        return FALSE;
    EndStatusProgress();
    const BOOL saved = ExportGif(animation, background, path, chosen, writeCaption, failure);
    EndStatusProgress();
    return saved;
}

void ApplyGifDisposals(const std::vector<SGifDisposal>& chosen) {
    for (const SGifDisposal& d : chosen)
        d.frame->SetDisposalMethod(d.method);
}

BOOL SaveAnimationAsGif(CAnimation& animation, CObjItem* background, const std::string& path) {
    std::vector<SGifDisposal> chosen;
    const BOOL saved = WriteAnimationGif(animation, background, path, chosen);
    ApplyGifDisposals(chosen);
    return saved;
}
