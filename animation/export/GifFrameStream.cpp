#include "animation/export/GifFrameStream.h"

#include "animation/export/GifRender.h"
#include "animation/export/StepThread.h"
#include "model/frame/Animation.h"
#include "platform/Parallel.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <algorithm>
#include <future>
#include <vector>

// A chunk of frames on its way through a pass: their entries and the wrappers the quantiser
// reads their colour images through.
struct CGifFrameStream::Chunk {
    size_t first = 0;
    std::vector<GifFrameEntry> entries;
    std::vector<CQelObjImage> images;
    std::vector<QelQuantizeItem> items; // when mapping
};

// The last frame of the chunk before, which the next chunk's first frame is handed: its colour
// image, mask and (when mapping) mapped image, kept apart from what was handed on.
struct CGifFrameStream::Earlier {
    DibPtr colour, mask, mapped;
    CQelObjImage image;
    QelQuantizeBefore before;
    bool set = false;

    const QelQuantizeBefore* Get() const { return set ? &before : nullptr; }

    BOOL Keep(GifFrameEntry& entry, DibPtr keptMapped) {
        colour = std::move(entry.colour);
        mask.reset(entry.mask ? CopyDib(entry.mask.get()) : nullptr);
        mapped = std::move(keptMapped);
        image.Attach(colour.get());
        before = QelQuantizeBefore{&image, mask.get(), POINT{entry.x, entry.y}, mapped.get()};
        set = true;
        return !entry.mask || mask ? TRUE : FALSE;
    }
};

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
    entry.descriptor = frame->m_byDescriptor;
    if (!RenderGifImage(*frame, m_pBackground, m_animation.m_nWidth, m_animation.m_nHeight,
                        m_crMatte, m_crTransparent, entry.colour, entry.mask, rows))
        return FALSE;
    CropToOpaqueBounds(entry);
    return TRUE;
}

BOOL CGifFrameStream::RenderChunk(size_t first, Chunk& chunk) {
    // Two frames a thread, as the quantiser maps them.
    const size_t last = std::min(m_count, first + 2 * size_t(ParallelThreads()));
    chunk.first = first;
    chunk.entries.resize(last - first);
    if (chunk.images.size() < chunk.entries.size())
        chunk.images = std::vector<CQelObjImage>(chunk.entries.size());
    for (size_t i = first; i < last; ++i) {
        GifFrameEntry& entry = chunk.entries[i - first];
        if (!Render(i, entry, nullptr))
            return FALSE;
        chunk.images[i - first].Attach(entry.colour.get());
    }
    return TRUE;
}

BOOL CGifFrameStream::ForChunks(const ChunkStep& work, const ChunkStep& keep, const ChunkStep& take,
                                const ChunkStep& after) {
    // A pipeline of chunks: the calling thread, which alone reads the document and shows
    // progress, renders a chunk while the chunk before is worked on beside it and the one before
    // that is taken on a third thread, so three chunks are held at most. An only frame goes
    // through every step on the calling thread (its work may show its rows).
    Chunk chunks[3];
    CStepThread workThread(m_count > 1), takeThread(m_count > 1);
    std::future<BOOL> working, taking;
    const auto startWork = [&](Chunk& chunk) {
        working = workThread.Start([&work, &chunk] { return work(chunk); });
    };
    const auto startTake = [&](Chunk& chunk) {
        taking = takeThread.Start([&take, &chunk] { return take(chunk); });
    };
    const auto finish = [&](Chunk& chunk) { return taking.get() && after(chunk); };

    if (m_count == 0 || !RenderChunk(0, chunks[0]))
        return FALSE;
    startWork(chunks[0]);
    for (size_t k = 0;; ++k) {
        Chunk& current = chunks[k % 3];
        Chunk& next = chunks[(k + 1) % 3];
        const size_t following = current.first + current.entries.size();
        BOOL ok = following >= m_count || RenderChunk(following, next);
        ok = working.get() && ok && keep(current);
        if (ok && following < m_count)
            startWork(next);
        if (k > 0)
            ok = finish(chunks[(k + 2) % 3]) && ok;
        if (!ok) {
            if (working.valid())
                working.wait();
            return FALSE;
        }
        startTake(current);
        if (following >= m_count)
            return finish(current);
    }
}

BOOL CGifFrameStream::BuildPalette(int colours, GifPaletteFacts& facts, CQelObjProgress* pick,
                                   const Step& step) {
    if (m_count == 0)
        return FALSE;
    // An only frame decides the transparent slot by its mask, so it is rendered first.
    if (m_count == 1 && !m_only.colour && !Render(0, m_only, nullptr))
        return FALSE;
    if (!facts.quantizer) {
        CQelQColorQuantizer::m_nLeafs = 0;
        // The transparent slot: several frames, or an only frame with a mask.
        const bool transparentSlot = m_count > 1 || m_only.mask;
        facts.quantizer =
            std::make_unique<CQelQColorQuantizer>(GifQuantizerColours(colours, transparentSlot));
        facts.transIndex = transparentSlot ? 0 : -1;
    }
    // Each frame after the first is counted with its predecessor, whose pixels it mostly
    // repeats.
    Earlier earlier;
    CQelQColorQuantizer& quantizer = *facts.quantizer;
    const BOOL counted = ForChunks(
        [&](Chunk& chunk) {
            const QelQuantizeBefore* before = earlier.Get();
            QelQuantizeBefore inChunk;
            for (size_t k = 0; k < chunk.entries.size(); ++k) {
                const GifFrameEntry& entry = chunk.entries[k];
                const POINT at{entry.x, entry.y};
                quantizer.PickColorBitmap(&chunk.images[k], entry.mask.get(), pick, at, before);
                inChunk = QelQuantizeBefore{&chunk.images[k], entry.mask.get(), at, nullptr};
                before = &inChunk;
            }
            return TRUE;
        },
        [&](Chunk& chunk) {
            GifFrameEntry& tail = chunk.entries.back();
            if (m_count == 1) {
                m_only = std::move(tail);
                return TRUE;
            }
            return earlier.Keep(tail, nullptr);
        },
        [](Chunk&) { return TRUE; },
        [&](Chunk& chunk) {
            for (size_t k = 0; k < chunk.entries.size(); ++k)
                step(chunk.first + k);
            return TRUE;
        });
    if (!counted)
        return FALSE;
    quantizer.FillPalette();
    facts.leafs = CQelQColorQuantizer::m_nLeafs;
    const bool transparentSlot = facts.transIndex >= 0;
    facts.transIndex = transparentSlot ? facts.leafs : -1;
    facts.paletteSize = GifPaletteSize(facts.leafs, transparentSlot);
    return TRUE;
}

BOOL CGifFrameStream::MapFrames(CQelQColorQuantizer& quantizer, int dither, int intensity,
                                CQelObjProgress* rows, const Take& take, const Step& after) {
    // A few frames at a time, so that only those hold their colour and mapped images both.
    Earlier earlier;
    return ForChunks(
        [&](Chunk& chunk) {
            std::vector<QelQuantizeItem>& items = chunk.items;
            items.resize(chunk.entries.size());
            for (size_t k = 0; k < chunk.entries.size(); ++k) {
                const GifFrameEntry& entry = chunk.entries[k];
                items[k] = {&chunk.images[k], entry.mask.get(), POINT{entry.x, entry.y}, nullptr};
            }
            // Anchored at the banner position, the dither of a still area is the same in every
            // frame, so the optimiser finds it unchanged.
            return quantizer.DitherBitmaps(items, dither, intensity, earlier.Get(), rows);
        },
        [&](Chunk& chunk) {
            GifFrameEntry& tail = chunk.entries.back();
            DibPtr keptMapped(CopyDib(chunk.items.back().output.get()));
            return keptMapped ? earlier.Keep(tail, std::move(keptMapped)) : FALSE;
        },
        [&](Chunk& chunk) {
            for (size_t k = 0; k < chunk.entries.size(); ++k) {
                GifFrameEntry& entry = chunk.entries[k];
                entry.colour = std::move(chunk.items[k].output);
                if (!take(std::move(entry)))
                    return FALSE;
            }
            return TRUE;
        },
        [&](Chunk& chunk) {
            for (size_t k = 0; k < chunk.entries.size(); ++k)
                if (!after(chunk.first + k))
                    return FALSE;
            return TRUE;
        });
}
