/*
 * Maps a preview format number to its file names and to the part of the document it shows, then
 * leaves the writing to ExportDocument. Name and extension both come through FilesOf, so they stay
 * a matching pair for whatever number is passed.
 */
#include "animation/export/PreviewImage.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"

const char* const kMakingPreviewText = "Making the preview...";

namespace {

struct SPreviewFiles {
    const char* file;
    const char* extension;
};

// Any other number is a GIF.
const SPreviewFiles& FilesOf(int format) {
    // The rows follow the values of EPreviewFormat, which index them directly; a new format needs
    // its row at the same place.
    static const SPreviewFiles files[] = {
        {"giftemp.gif", ".gif"}, {"jpegtemp.jpg", ".jpg"}, {"pngtemp.png", ".png"}};
    return files[format == kPreviewJpg || format == kPreviewPng ? format : kPreviewGif];
}

} // namespace

const char* PreviewFileName(int format) {
    return FilesOf(format).file;
}

const char* PreviewExtension(int format) {
    return FilesOf(format).extension;
}

EExportTarget PreviewTarget(int format) {
    const bool whole = format == kPreviewGif && AfxGetApp()->m_nGifExportChoice != 0;
    return whole ? EExportTarget::kWholeAnimation : EExportTarget::kActiveFrame;
}

BOOL SavePreviewImage(CVantoraDoc& doc, int format, const std::string& path,
                      const std::string& writeCaption, SWriteFailure* failure) {
    // Only a JPEG carries a quality; the other formats pass 0.
    const DWORD quality = format == kPreviewJpg ? DWORD(doc.m_nJpegQuality) : 0;
    return ExportDocument(doc, PreviewTarget(format), doc.GetEditViewFrame(), path, quality,
                          writeCaption, failure);
}
