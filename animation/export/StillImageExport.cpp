/*
 * Saves one frame as a still image in three stages: the path's extension picks a table row, the
 * row's preparation fills an image pack, and the library's SaveImage writes the pack under a
 * progress display. SaveActiveFrame keeps the pack and the GIF record on its stack, so both
 * outlive the library call. From the preparation on, failure and success alike end by destroying
 * the pack's DIBs.
 */
#include "animation/export/StillImageExport.h"

#include "animation/export/ExportPaths.h"
#include "model/document/DocProgress.h"
#include "model/frame/Animation.h"
#include "qel/imageio/QelImageIO.h"

#include <cstdio>

namespace {

// A new enumerator also needs a case in SaveActiveFrame's switch: without one, prepared stays
// FALSE and the save fails.
enum class EStillPrep { kGif, kIcon, kCursor, kAnimatedCursor, kAlpha, kMatte };

struct SStillFormat {
    const char* extension;
    LONG format;
    EStillPrep prep;
};

constexpr SStillFormat kStillFormats[] = {
    {"GIF", QEL_FORMAT_GIF, EStillPrep::kGif},
    {"ICO", QEL_FORMAT_ICO, EStillPrep::kIcon},
    {"CUR", QEL_FORMAT_CUR, EStillPrep::kCursor},
    {"ANI", QEL_FORMAT_ANI, EStillPrep::kAnimatedCursor},
    {"BMP", QEL_FORMAT_BMP, EStillPrep::kAlpha},
    {"DIB", QEL_FORMAT_BMP, EStillPrep::kAlpha},
    {"PNG", QEL_FORMAT_PNG, EStillPrep::kAlpha},
    {"TGA", QEL_FORMAT_TGA, EStillPrep::kAlpha},
    {"TIF", QEL_FORMAT_TIFF, EStillPrep::kAlpha},
    {"TIFF", QEL_FORMAT_TIFF, EStillPrep::kAlpha},
    {"PSD", QEL_FORMAT_PSD, EStillPrep::kAlpha},
    {"JPG", QEL_FORMAT_JPEG, EStillPrep::kMatte},
    {"JPEG", QEL_FORMAT_JPEG, EStillPrep::kMatte},
    {"PCX", QEL_FORMAT_PCX, EStillPrep::kMatte},
};

// The comparison is exact and the table is in capitals, so the caller passes an upper-cased
// extension. The result points into the constant table; null means no row matches.
const SStillFormat* FindStillFormat(const std::string& extension) {
    for (const SStillFormat& f : kStillFormats)
        if (extension == f.extension)
            return &f;
    return nullptr;
}

} // namespace

BOOL SaveActiveFrame(CAnimFrame& frame, const CAnimation& animation, CObjItem* background,
                     const std::string& path, DWORD value, SWriteFailure* failure) {
    CQelImageInfoPack pack;
    CQelGifExportData record;
    record.m_bAnimation = 1;
    if (!pack.SetPath(path))
        return FALSE;
    pack.m_dwOption = value;
    const int width = animation.m_nWidth, height = animation.m_nHeight;

    // An extension outside the table prepares nothing; the library would only be handed an
    // empty pack, so refuse it here.
    const SStillFormat* format = FindStillFormat(UpperExtensionOf(path));
    if (!format)
        return FALSE;
    pack.m_nFormat = format->format;
    BOOL prepared = FALSE;
    switch (format->prep) {
    case EStillPrep::kGif:
        prepared = SaveFrameAsGif(frame, pack, record, animation, background);
        // The GIF image may be cropped to its opaque pixels, so the pack's size is set to the
        // banner's here, after the preparation.
        pack.m_nWidth = width;
        pack.m_nHeight = height;
        // The pack keeps a bare pointer, so the record must live until SaveImage returns.
        pack.m_pGifData = &record;
        break;
    case EStillPrep::kIcon:
        prepared = SaveFrameAsIcon(frame, pack, background, RGB(255, 255, 255), width, height);
        break;
    case EStillPrep::kCursor:
    case EStillPrep::kAnimatedCursor:
        // The hot spot rides in the block's position.
        pack.m_nLeft = LONG(value & 0xFFFF);
        // A value of 0x00050003 puts the spot at x 3, y 5.
        pack.m_nTop = LONG(value >> 16);
        if (format->prep == EStillPrep::kAnimatedCursor)
            pack.m_dwDelay = frame.m_wDelay;
        prepared = SaveFrameAsIcon(frame, pack, background, RGB(255, 255, 255), width, height);
        break;
    case EStillPrep::kAlpha:
        prepared = SaveFrameAsImage(frame, pack, background, TRUE, width, height);
        break;
    case EStillPrep::kMatte:
        prepared = SaveFrameAsImage(frame, pack, background, FALSE, width, height);
        break;
    }
    if (!prepared) {
        pack.DestroyAllDibs();
        return FALSE;
    }

    // The fixed text takes 34 characters, so 64 bytes hold it and the terminator beside a name of
    // kPathSize characters; snprintf cuts off anything longer.
    char caption[64 + CQelImageInfoPack::kPathSize];
    std::snprintf(caption, sizeof caption, "Saving the active frame to file '%s'",
                  FileNameOf(path).c_str());
    CDocProgress progress(caption);
    progress.SetRange(0, 100);
    progress.Begin();
    const QELRESULT result = SaveImage(&pack, &progress, failure);
    progress.End();
    pack.DestroyAllDibs();
    return result == QEL_OK ? TRUE : FALSE;
}
