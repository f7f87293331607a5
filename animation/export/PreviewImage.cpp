#include "animation/export/PreviewImage.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"

const char* PreviewFileName(int format) {
    switch (format) {
    case kPreviewJpg:
        return "jpegtemp.jpg";
    case kPreviewPng:
        return "pngtemp.png";
    default:
        return "giftemp.gif";
    }
}

const char* PreviewExtension(int format) {
    switch (format) {
    case kPreviewJpg:
        return ".jpg";
    case kPreviewPng:
        return ".png";
    default:
        return ".gif";
    }
}

EExportTarget PreviewTarget(int format) {
    const bool whole = format == kPreviewGif && AfxGetApp()->m_nGifExportChoice != 0;
    return whole ? EExportTarget::kWholeAnimation : EExportTarget::kActiveFrame;
}

BOOL SavePreviewImage(CVantoraDoc& doc, int format, const std::string& path) {
    const DWORD quality = format == kPreviewJpg ? DWORD(doc.m_nJpegQuality) : 0;
    return ExportDocument(doc, PreviewTarget(format), doc.GetEditViewFrame(), path, quality);
}
