// The one palette of a GIF export and the mapping of every entry to it.

#include "animation/export/ExportProgress.h"
#include "animation/export/GifFrameArray.h"
#include "animation/export/GifRender.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <memory>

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
    begin("Delecting palette infomation...");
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
    BOOL ok = TRUE;
    DibPtr earlier; // the colour image of the entry before, kept while the next is mapped
    for (size_t i = 0; i < n && ok; ++i) {
        GifFrameEntry& entry = m_Entries[i];
        CQelObjImage& image = images[i % 2];
        image.Attach(entry.colour.get());
        const POINT at{entry.x, entry.y};
        DibPtr mapped;
        // Anchored at the banner position, the dither of a still area is the same in every
        // frame, so the optimiser finds it unchanged.
        ok = quantizer.DitherBitmap(&image, entry.mask.get(), mapped, dither, intensity, rows.get(),
                                    at, i ? &before : nullptr);
        if (ok) {
            earlier = std::move(entry.colour);
            entry.colour = std::move(mapped);
            before = QelQuantizeBefore{&image, entry.mask.get(), at, entry.colour.get()};
        }
        step(i);
    }
    end();
    if (!ok)
        return FALSE;
    const int leafs = CQelQColorQuantizer::m_nLeafs;
    m_nTransIndex = needTransparent ? leafs : -1;
    m_nPaletteSize = GifPaletteSize(leafs, needTransparent);
    return TRUE;
}
