#include "animation/export/GifFrameStream.h"

#include "animation/export/GifRender.h"
#include "model/frame/Animation.h"
#include "platform/Parallel.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <algorithm>
#include <vector>

CGifFrameStream::CGifFrameStream(const CAnimation& animation, CObjItem* background)
    : m_animation(animation), m_pBackground(background),
      m_count(size_t(std::max(animation.GetFrameCount(), 0))),
      m_crMatte(GifExportMatte(animation.m_crMatte)), m_crTransparent(animation.m_crImportColor) {}

CGifFrameStream::~CGifFrameStream() = default;

BOOL CGifFrameStream::Render(size_t i, GifFrameEntry& entry, CStatusProgressSink* rows) {
    if (m_count == 1 && m_only.colour) {
        entry = std::move(m_only);
        return TRUE;
    }
    CAnimFrame* frame = m_animation.GetFrame(int(i));
    entry = GifFrameEntry{};
    entry.frame = frame;
    entry.delay = frame->m_wDelay;
    if (!RenderGifImage(*frame, m_pBackground, m_animation.m_nWidth, m_animation.m_nHeight,
                        m_crMatte, m_crTransparent, entry.colour, entry.mask, rows))
        return FALSE;
    CropToOpaqueBounds(entry);
    return TRUE;
}

BOOL CGifFrameStream::BuildPalette(int colours, GifPaletteFacts& facts, CQelObjProgress* pick,
                                   const Step& step) {
    if (m_count == 0)
        return FALSE;
    // Each frame after the first is counted with its predecessor, whose pixels it mostly
    // repeats: two slots, the frame and the one before.
    GifFrameEntry entries[2];
    CQelObjImage images[2];
    QelQuantizeBefore before;
    for (size_t i = 0; i < m_count; ++i) {
        GifFrameEntry& entry = entries[i % 2];
        if (!Render(i, entry, nullptr))
            return FALSE;
        if (!facts.quantizer) {
            const bool transparentSlot = m_count > 1 || entry.mask;
            CQelQColorQuantizer::m_nLeafs = 0;
            facts.quantizer =
                std::make_unique<CQelQColorQuantizer>(transparentSlot ? colours - 1 : colours);
            facts.transIndex = transparentSlot ? 0 : -1;
        }
        CQelObjImage& image = images[i % 2];
        image.Attach(entry.colour.get());
        const POINT at{entry.x, entry.y};
        facts.quantizer->PickColorBitmap(&image, entry.mask.get(), pick, at, i ? &before : nullptr);
        before = QelQuantizeBefore{&image, entry.mask.get(), at, nullptr};
        step(i);
    }
    if (m_count == 1)
        m_only = std::move(entries[0]);
    facts.quantizer->FillPalette();
    facts.leafs = CQelQColorQuantizer::m_nLeafs;
    const bool transparentSlot = facts.transIndex >= 0;
    facts.transIndex = transparentSlot ? facts.leafs : -1;
    facts.paletteSize = GifPaletteSize(facts.leafs, transparentSlot);
    return TRUE;
}

BOOL CGifFrameStream::MapFrames(CQelQColorQuantizer& quantizer, int dither, int intensity,
                                CQelObjProgress* rows, const Step& step, const Take& take) {
    // A few frames at a time, so that only those hold their colour and mapped images both.
    const size_t chunk = 2 * size_t(ParallelThreads());
    std::vector<GifFrameEntry> entries;
    std::vector<CQelObjImage> wrapped(chunk);
    // The last frame of the chunk before, which the next chunk takes over: its colour image,
    // mask and mapped image.
    DibPtr earlierColour, earlierMask, earlierMapped;
    CQelObjImage earlier;
    QelQuantizeBefore before;
    for (size_t first = 0; first < m_count; first += chunk) {
        const size_t last = std::min(m_count, first + chunk);
        entries.resize(last - first);
        std::vector<QelQuantizeItem> items(last - first);
        for (size_t i = first; i < last; ++i) {
            GifFrameEntry& entry = entries[i - first];
            if (!Render(i, entry, nullptr))
                return FALSE;
            wrapped[i - first].Attach(entry.colour.get());
            items[i - first] = {&wrapped[i - first], entry.mask.get(), POINT{entry.x, entry.y},
                                nullptr};
        }
        // Anchored at the banner position, the dither of a still area is the same in every
        // frame, so the optimiser finds it unchanged.
        if (!quantizer.DitherBitmaps(items, dither, intensity, first ? &before : nullptr, rows))
            return FALSE;
        GifFrameEntry& tail = entries.back();
        earlierColour = std::move(tail.colour);
        earlierMask.reset(tail.mask ? CopyDib(tail.mask.get()) : nullptr);
        earlierMapped.reset(CopyDib(items.back().output.get()));
        if ((tail.mask && !earlierMask) || !earlierMapped)
            return FALSE;
        earlier.Attach(earlierColour.get());
        before = QelQuantizeBefore{&earlier, earlierMask.get(), POINT{tail.x, tail.y},
                                   earlierMapped.get()};
        for (size_t i = first; i < last; ++i) {
            GifFrameEntry& entry = entries[i - first];
            entry.colour = std::move(items[i - first].output);
            if (!take(std::move(entry)))
                return FALSE;
            step(i);
        }
    }
    return TRUE;
}
