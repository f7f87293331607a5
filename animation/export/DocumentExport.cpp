#include "animation/export/DocumentExport.h"

#include "animation/export/ExportPaths.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/export/StillImageExport.h"
#include "model/document/VantoraDoc.h"

std::string ProposedExportPath(const CVantoraDoc* doc, const char* suffix) {
    const std::string name = GetDefaultExportName(doc);
    return name.empty() ? name : name + suffix;
}

BOOL ExportDocument(CVantoraDoc& doc, EExportTarget target, CAnimFrame* frame,
                    const std::string& path, DWORD value) {
    if (target == EExportTarget::kWholeAnimation)
        return SaveAnimationAsGif(doc, doc.GetBackgroundItem(), path);
    // A frame the document no longer holds is not the banner's to write.
    if (!frame || doc.FindFrame(frame) < 0)
        return FALSE;
    return SaveActiveFrame(*frame, doc, doc.GetBackgroundItem(), path, value);
}

std::string ExportFailureText(EExportTarget target, const std::string& path) {
    std::string name = FileNameOf(path);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    const char* what =
        target == EExportTarget::kWholeAnimation ? "the animation" : "the active frame";
    return std::string("Saving ") + what + " to file '" + name + "' failed!";
}
