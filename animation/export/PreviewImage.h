// The image of the Preview tab, written at each refresh and beside an exported HTML page: its
// formats, the names of its files, and which image of the document it is.
#pragma once

#include "animation/export/DocumentExport.h"

enum EPreviewFormat : int { kPreviewGif = 0, kPreviewJpg = 1, kPreviewPng = 2 };

// The name of the preview file of the format, and the extension of its images (".gif").
const char* PreviewFileName(int format);
const char* PreviewExtension(int format);

// The whole animation for a GIF while the program's GIF export choice is the whole animation;
// the active frame otherwise.
EExportTarget PreviewTarget(int format);
// What the status bar says while the Preview tab's animation is written.
extern const char* const kMakingPreviewText;

// Writes PreviewTarget's image in the format to the path: the active frame is the one the
// editing view shows, a JPEG has the document's quality. writeCaption, FALSE and failure as
// ExportDocument.
BOOL SavePreviewImage(CVantoraDoc& doc, int format, const std::string& path,
                      const std::string& writeCaption = {}, SWriteFailure* failure = nullptr);
