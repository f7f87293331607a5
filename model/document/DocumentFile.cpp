// Open and save of the document as long jobs: progress on the status bar, the failure messages
// and the new banner after a failed read.
#include "model/document/VantoraDoc.h"

#include "model/document/DocProgress.h"
#include "platform/File.h"
#include "platform/Hooks.h"
#include "platform/LongJob.h"
#include "platform/ReplacingFile.h"

#include <cerrno>
#include <exception>
#include <new>

BOOL CVantoraDoc::OnOpenDocument(const std::string& path) {
    if (!CheckFileOpens(path))
        return FALSE;
    const std::string name = FileNameOfPath(path);
    CDocProgress progress("Loading from file " + name);
    progress.Begin();
    // Read apart, so that the document in use stays whole and on show until the read is done.
    CVantoraDoc read{SApart{}};
    BOOL ok = FALSE;
    RunLongJob(EJobThread::kWorker, [&] {
        try {
            CFile file;
            if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
                ok = ReadProjectFile(file, read, progress);
                file.Close();
            }
        } catch (const std::exception&) {
            // A short read, a wrong tag or no memory: the file is not usable.
            ok = FALSE;
        }
    });
    progress.End();
    if (!ok) {
        // Nothing half-read stays, nor shows behind the message: the document is a new one,
        // untitled (a later Save must not overwrite the unreadable file), before it speaks. The
        // open still failed: the caller forgets the file.
        OnNewDocument();
        AfxMessageBox("Loading the project from file '" + name + "' failed!", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (IMainView* view = GetMainView())
        view->OnDocumentReplacing();
    DeleteContents();
    SetModifiedFlag(FALSE);
    SwapContents(read);
    SetPathName(path);
    if (GetFrameCount() < 1)
        return FALSE;
    UpdateAllViews(nullptr, kHintFrames, GetFrame(0));
    // The rest of the project is usable; its references stay, so a save keeps the pictures.
    if (LacksBuiltinImage())
        AfxMessageBox("Some built-in pictures of the project '" + name +
                          "' cannot be loaded: the objects that use them are shown without them.",
                      MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

BOOL CVantoraDoc::OnSaveDocument(const std::string& path) {
    const std::string name = FileNameOfPath(path);
    CDocProgress progress("Saving to file " + name);
    progress.Begin();
    BOOL written = FALSE;
    SWriteFailure failure;
    RunLongJob(EJobThread::kWorker, [&] {
        CReplacingFile file;
        try {
            if (file.CreateBeside(path))
                written = WriteProjectFile(file, progress) && file.Commit();
        } catch (const std::bad_alloc&) {
            written = FALSE;
            failure.error = ENOMEM;
        } catch (const std::exception&) {
            written = FALSE;
        }
        // The file's own failure comes first: it may have caused the one thrown.
        if (file.GetFailure().IsKnown())
            failure = file.GetFailure();
    });
    progress.End();
    if (!written) {
        AfxMessageBox(
            WithWriteFailureReason("Saving the project to file '" + name + "' failed!", failure),
            MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
