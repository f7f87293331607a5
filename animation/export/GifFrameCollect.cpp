// Collecting the frames of a GIF export.

#include "animation/export/ExportProgress.h"
#include "animation/export/GifFrameArray.h"
#include "animation/export/GifRender.h"
#include "model/frame/Animation.h"

BOOL CGifFrameArray::CollectGifFrames(const CAnimation& animation, CObjItem* background,
                                      CStatusProgressSink& sink) {
    const int width = animation.m_nWidth, height = animation.m_nHeight;
    const COLORREF matte = GifExportMatte(animation.m_crMatte);
    const COLORREF transparent = animation.m_crImportColor;
    const int count = animation.GetFrameCount();
    m_Entries.reserve(m_Entries.size() + size_t(count));
    BOOL ok = TRUE;
    for (int i = 0; i < count; ++i) {
        CAnimFrame* frame = animation.GetFrame(i);
        GifFrameEntry entry;
        entry.frame = frame;
        entry.delay = frame->m_wDelay;
        // Rendering an only frame is the long part, so it reports its rows.
        if (!RenderGifImage(*frame, background, width, height, matte, transparent, entry.colour,
                            entry.mask, count == 1 ? &sink : nullptr)) {
            // Stop here rather than hand the quantiser an entry without an image.
            ok = FALSE;
            break;
        }
        CropToOpaqueBounds(entry);
        m_Entries.push_back(std::move(entry));
        sink.Step(double(i + 1) / double(count));
    }
    sink.Step(1.0);
    return ok;
}
