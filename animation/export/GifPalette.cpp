// The one palette of a GIF export and the mapping of every entry to it.

#include "animation/export/ExportProgress.h"
#include "animation/export/GifFrameArray.h"
#include "animation/export/GifRender.h"
#include "platform/Parallel.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <algorithm>
#include <memory>
#include <vector>

BOOL CGifFrameArray::BuildGifPalette(int colours, int dither, int intensity, BOOL showProgress) {
    const size_t n = m_Entries.size();
    if (n == 0)
        return FALSE;
    const bool needTransparent = n > 1 || m_Entries[0].mask;
    CQelQColorQuantizer::m_nLeafs = 0;
    CQelQColorQuantizer quantizer(needTransparent ? colours - 1 : colours);
    // An only frame is quantised row by row on the status bar; several report per entry.
    std::unique_ptr<CQuantizerProgress> rows;
    const auto begin = [&](const char* caption) {
        if (n == 1 && showProgress)
            rows = std::make_unique<CQuantizerProgress>(caption);
        if (showProgress)
            BeginStatusProgress(caption);
    };
    const auto step = [&](size_t i) {
        if (showProgress)
            SetStatusProgressPos(int(100 * (i + 1) / n));
    };
    const auto end = [&] {
        if (showProgress)
            EndStatusProgress();
    };

    // Each entry after the first is handed its predecessor, whose pixels it mostly repeats.
    begin("Selecting palette information...");
    CQelObjImage images[2];
    QelQuantizeBefore before;
    for (size_t i = 0; i < n; ++i) {
        CQelObjImage& image = images[i % 2];
        image.Attach(m_Entries[i].colour.get());
        const POINT at{m_Entries[i].x, m_Entries[i].y};
        quantizer.PickColorBitmap(&image, m_Entries[i].mask.get(), rows.get(), at,
                                  i ? &before : nullptr);
        before = QelQuantizeBefore{&image, m_Entries[i].mask.get(), at, nullptr};
        step(i);
    }
    end();
    quantizer.FillPalette();

    begin("Converting to GIF file format...");
    // A few entries at a time, so that only those hold their colour and mapped images both.
    const size_t chunk = 2 * size_t(ParallelThreads());
    std::vector<CQelObjImage> wrapped(n);
    DibPtr earlier; // the colour image of the entry before the chunk, which the chunk takes over
    BOOL ok = TRUE;
    for (size_t first = 0; first < n && ok; first += chunk) {
        const size_t last = std::min(n, first + chunk);
        std::vector<QelQuantizeItem> items(last - first);
        for (size_t i = first; i < last; ++i) {
            wrapped[i].Attach(m_Entries[i].colour.get());
            items[i - first] = {&wrapped[i], m_Entries[i].mask.get(),
                                POINT{m_Entries[i].x, m_Entries[i].y}, nullptr};
        }
        // Anchored at the banner position, the dither of a still area is the same in every
        // frame, so the optimiser finds it unchanged.
        ok = quantizer.DitherBitmaps(items, dither, intensity, first ? &before : nullptr,
                                     rows.get());
        if (!ok)
            break;
        for (size_t i = first; i < last; ++i) {
            earlier = std::move(m_Entries[i].colour);
            m_Entries[i].colour = std::move(items[i - first].output);
        }
        before = QelQuantizeBefore{&wrapped[last - 1], m_Entries[last - 1].mask.get(),
                                   POINT{m_Entries[last - 1].x, m_Entries[last - 1].y},
                                   m_Entries[last - 1].colour.get()};
        step(last - 1);
    }
    end();
    if (!ok)
        return FALSE;
    const int leafs = CQelQColorQuantizer::m_nLeafs;
    m_nTransIndex = needTransparent ? leafs : -1;
    m_nPaletteSize = GifPaletteSize(leafs, needTransparent);
    return TRUE;
}
