#include "animation/export/GifAnimationExport.h"

#include "animation/export/ExportPaths.h"
#include "animation/export/ExportProgress.h"
#include "animation/export/GifFrameArray.h"
#include "model/document/DocProgress.h"
#include "model/frame/Animation.h"
#include "qel/imageio/QelImageIO.h"

#include <cstdio>

BOOL BuildGifAnimation(CAnimation& animation, CObjItem* background, CQelImageInfoPack& pack,
                       CQelGifExportData& record) {
    EndStatusProgress();
    CGifFrameArray frames;
    CStatusProgressSink sink;
    sink.Begin("Initializing...", 100, 0);
    const BOOL collected = frames.CollectGifFrames(animation, background, sink);
    sink.End();
    if (!collected)
        return FALSE;

    if (!frames.BuildGifPalette(animation.m_nColors, animation.m_nDither, animation.m_nIntensity,
                                TRUE))
        return FALSE;

    if (frames.m_Entries.size() > 1) {
        sink.Begin("Comparing frames...", 100, 0);
        frames.MergeEqualGifFrames(sink);
        sink.End();
        sink.Begin("Disposing all frames...", 100, 0);
        const BOOL optimised = frames.OptimizeGifFrames(animation.m_bOldBrowser, sink);
        sink.End();
        if (!optimised)
            return FALSE;
    }
    frames.FillGifSubImageBlocks(animation, pack, record, TRUE);
    return TRUE;
}

BOOL SaveAnimationAsGif(CAnimation& animation, CObjItem* background, const std::string& path) {
    CQelImageInfoPack pack;
    CQelGifExportData record;
    record.m_bAnimation = 1;
    if (!pack.SetPath(path))
        return FALSE;
    pack.m_nFrameCount = animation.GetFrameCount();
    if (UpperExtensionOf(path) != "GIF")
        return FALSE;

    pack.m_nFormat = QEL_FORMAT_GIF;
    const BOOL built = BuildGifAnimation(animation, background, pack, record);
    pack.m_pGifData = &record;
    if (!built) {
        pack.DestroyAllDibs();
        return FALSE;
    }

    char caption[64 + CQelImageInfoPack::kPathSize];
    std::snprintf(caption, sizeof caption, "Saving to file %s", FileNameOf(path).c_str());
    CDocProgress progress(caption);
    progress.Begin();
    const QELRESULT result = SaveImage(&pack, &progress);
    pack.DestroyAllDibs();
    progress.End();
    return result == QEL_OK ? TRUE : FALSE;
}
