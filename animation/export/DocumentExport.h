// File > Export on the document: the file name proposed, the write of the whole animation or of
// the active frame, and what a failed write says.
#pragma once

#include "platform/WinTypes.h"
#include "platform/WriteFailure.h"

#include <string>

class CAnimFrame;
class CVantoraDoc;

enum class EExportTarget { kWholeAnimation, kActiveFrame };

// The document's export name followed by the suffix (".gif"); empty when that name is empty.
std::string ProposedExportPath(const CVantoraDoc* doc, const char* suffix);

// Writes the document's frames as an animated GIF, or the frame, which must be one of the
// document's, as a still image whose format follows the path's extension (value as
// SaveActiveFrame takes it), each over the banner background. The write is a long job on a
// worker, which only reads the document; the GIF's chosen disposal methods go into the frames
// on the calling thread once it is over. writeCaption: as WriteAnimationGif takes it. FALSE when
// there is no such frame or the write fails; where failure is not null, it takes why.
BOOL ExportDocument(CVantoraDoc& doc, EExportTarget target, CAnimFrame* frame,
                    const std::string& path, DWORD value, const std::string& writeCaption = {},
                    SWriteFailure* failure = nullptr);

// "Saving the animation to file '<name>' failed!" or "Saving the active frame to file
// '<name>' failed!", the name being the file's without its folder and extension, followed by
// the failure's reason when one is known.
std::string ExportFailureText(EExportTarget target, const std::string& path,
                              const SWriteFailure& failure = {});
