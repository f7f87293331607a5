// Merging equal neighbours and optimising the frames of a GIF export.

#include "animation/export/ExportProgress.h"
#include "animation/export/GifFrameArray.h"
#include "animation/export/GifFrameOptimizer.h"
#include "animation/export/GifPaletteOrder.h"
#include "model/frame/AnimFrame.h"
#include "qel/framekit/CompareFrame.h"

#include <algorithm>

void CGifFrameArray::MergeEqualGifFrames(CStatusProgressSink& sink) {
    const size_t pairs = m_Entries.size() > 1 ? m_Entries.size() - 1 : 0;
    size_t handled = 0;
    for (size_t i = 0; i + 1 < m_Entries.size();) {
        GifFrameEntry& entry = m_Entries[i];
        const GifFrameEntry& next = m_Entries[i + 1];
        // Cropped images of an object sliding over a transparent banner are equal at different
        // places, so the place is part of the picture.
        const bool equal =
            entry.x == next.x && entry.y == next.y &&
            CompareFrame(entry.colour.get(), entry.mask.get(), next.colour.get(), next.mask.get());
        if (equal) {
            // Saturates: two long delays must not wrap into a short one.
            entry.delay = static_cast<WORD>(
                std::min<unsigned>(0xFFFFu, unsigned(entry.delay) + unsigned(next.delay)));
            m_Entries.erase(m_Entries.begin() + std::ptrdiff_t(i) + 1);
        } else {
            ++i;
        }
        ++handled;
        sink.Step(double(handled) / double(pairs));
    }
    sink.Step(1.0);
}

BOOL CGifFrameArray::OptimizeGifFrames(BOOL oldBrowser, CStatusProgressSink& sink) {
    // The colours of the changing areas first, so that more of the images written after the
    // first code with few bits.
    if (m_nTransIndex >= 0)
        OrderGifPalette(m_Entries, m_nTransIndex);
    std::vector<GifOptimizerFrame> frames(m_Entries.size());
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        GifFrameEntry& entry = m_Entries[i];
        GifOptimizerFrame& f = frames[i];
        f.image.colour = std::move(entry.colour);
        f.image.mask = std::move(entry.mask);
        f.image.x = entry.x;
        f.image.y = entry.y;
        f.interlaced = entry.frame && (entry.frame->m_byDescriptor & 0x40) ? TRUE : FALSE;
    }
    const GifCodingFacts facts{m_nTransIndex, m_nPaletteSize};
    const BOOL ok =
        ::OptimizeGifFrames(frames, facts, oldBrowser, [&sink](double share) { sink.Step(share); });
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        GifFrameEntry& entry = m_Entries[i];
        GifOptimizerFrame& f = frames[i];
        entry.colour = std::move(f.image.colour);
        entry.mask = std::move(f.image.mask);
        entry.x = f.image.x;
        entry.y = f.image.y;
        // The last frame has no successor to choose for; it keeps its own method.
        if (i + 1 < m_Entries.size() && entry.frame)
            entry.frame->SetDisposalMethod(f.disposal);
    }
    return ok;
}
