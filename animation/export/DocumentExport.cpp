#include "animation/export/DocumentExport.h"

#include "animation/export/ExportPaths.h"
#include "animation/export/ExportProgress.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/export/StillImageExport.h"
#include "model/document/VantoraDoc.h"
#include "platform/LongJob.h"

#include <cerrno>
#include <exception>
#include <new>

std::string ProposedExportPath(const CVantoraDoc* doc, const char* suffix) {
    const std::string name = GetDefaultExportName(doc);
    return name.empty() ? name : name + suffix;
}

BOOL ExportDocument(CVantoraDoc& doc, EExportTarget target, CAnimFrame* frame,
                    const std::string& path, DWORD value, const std::string& writeCaption,
                    SWriteFailure* failure) {
    // A frame the document no longer holds is not the banner's to write.
    if (target == EExportTarget::kActiveFrame && (!frame || doc.FindFrame(frame) < 0))
        return FALSE;
    BOOL saved = FALSE;
    std::vector<SGifDisposal> chosen;
    SWriteFailure written;
    RunLongJob(EJobThread::kWorker, [&] {
        try {
            saved =
                target == EExportTarget::kWholeAnimation
                    ? WriteAnimationGif(doc, doc.GetBackgroundItem(), path, chosen, writeCaption,
                                        &written)
                    : SaveActiveFrame(*frame, doc, doc.GetBackgroundItem(), path, value, &written);
        } catch (const std::exception& e) {
            if (!written.IsKnown() && dynamic_cast<const std::bad_alloc*>(&e))
                written.error = ENOMEM;
            // Whatever broke the write (no memory, a file error) is a failed export, said by
            // the caller; the program goes on.
            saved = FALSE;
            chosen.clear();
            EndStatusProgress();
        }
    });
    // The window's thread may paint the frames while the job runs: they change only now.
    ApplyGifDisposals(chosen);
    if (failure)
        *failure = saved ? SWriteFailure{} : written;
    return saved;
}

std::string ExportFailureText(EExportTarget target, const std::string& path,
                              const SWriteFailure& failure) {
    std::string name = FileNameOf(path);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    const char* what =
        target == EExportTarget::kWholeAnimation ? "the animation" : "the active frame";
    return WithWriteFailureReason(std::string("Saving ") + what + " to file '" + name + "' failed!",
                                  failure);
}
