// Open and save of the document: progress on the status bar, the failure messages and the
// new banner after a failed read.
#include "model/document/VantoraDoc.h"

#include "model/document/DocProgress.h"
#include "model/document/ReplacingFile.h"
#include "platform/File.h"
#include "platform/Hooks.h"

#include <exception>

BOOL CVantoraDoc::OnOpenDocument(const std::string& path) {
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    const std::string name = FileNameOfPath(path);
    CDocProgress progress("Loading from file " + name);
    progress.Begin();
    BOOL read = FALSE;
    try {
        CFile file;
        if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            read = ReadProjectFile(file, progress);
            file.Close();
        }
    } catch (const std::exception&) {
        // A short read, a wrong tag or no memory: the file is not usable.
        read = FALSE;
    }
    progress.End();
    if (!read) {
        // Nothing half-read stays, nor shows behind the message: the document is a new one,
        // untitled (a later Save must not overwrite the unreadable file), before it speaks.
        const BOOL fresh = OnNewDocument();
        AfxMessageBox("Loading the project from file '" + name + "' failed!", MB_OK | MB_ICONSTOP);
        return fresh;
    }
    SetPathName(path);
    if (GetFrameCount() < 1)
        return FALSE;
    UpdateAllViews(nullptr, kHintFrames, GetFrame(0));
    return TRUE;
}

BOOL CVantoraDoc::OnSaveDocument(const std::string& path) {
    const std::string name = FileNameOfPath(path);
    CDocProgress progress("Saving to file " + name);
    progress.Begin();
    BOOL written = FALSE;
    try {
        CReplacingFile file;
        if (file.CreateBeside(path))
            written = WriteProjectFile(file, progress) && file.Commit();
    } catch (const std::exception&) {
        written = FALSE;
    }
    progress.End();
    if (!written) {
        AfxMessageBox("Saving the project to file '" + name + "' failed!", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
