/*
 * Keeps a document's views, path and title, and supplies the basic steps for new and open. Changes
 * reach the views through UpdateAllViews, which runs the OnUpdatingViews hook first and then calls
 * each registered view except the sender. Opening checks the file before anything is emptied, so a
 * refused file leaves the contents alone.
 */
#include "model/document/Document.h"

#include "platform/File.h"
#include "platform/Hooks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

void CDocument::AddView(IDocView* view) {
    // Null and already registered views are ignored, so no view is updated twice for one change.
    if (view && std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end())
        m_Views.push_back(view);
}

void CDocument::RemoveView(IDocView* view) {
    m_Views.erase(std::remove(m_Views.begin(), m_Views.end(), view), m_Views.end());
}

void CDocument::UpdateAllViews(IDocView* sender, int hint, CAnimFrame* frame) {
    OnUpdatingViews(hint, frame);
    // A view may add or remove views while it updates: walk a copy.
    const std::vector<IDocView*> views = m_Views;
    // A view removed during the walk is still called from the copy, so it has to outlive the
    // update.
    for (IDocView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, frame);
}

void CDocument::SetPathName(const std::string& path) {
    m_strPathName = path;
    m_strTitle = FileNameOfPath(path);
}

void CDocument::SetUntitled() {
    m_strPathName.clear();
    m_strTitle = "Untitled";
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetUntitled();
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {

// Why a file that is there cannot be opened, in the user's words.
std::string OpenFailureReason(const CFileException& error) {
    // The system error is tested before the causes, so that a folder gets its own wording whatever
    // cause was recorded.
    if (error.m_lOsError == EISDIR)
        return "it is a folder";
    if (error.m_cause == CFileException::invalidFile)
        return "it is not a regular file";
    if (error.m_cause == CFileException::accessDenied)
        return "you are not allowed to read it";
    if (error.m_cause == CFileException::tooManyOpenFiles)
        return "too many files are open";
    return error.m_lOsError > 0 ? std::strerror(int(error.m_lOsError)) : "it cannot be read";
}

} // namespace

BOOL CDocument::CheckFileOpens(const std::string& path) {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // The file is named: a path typed on the command line may be mistyped.
        const bool missing = error.m_cause == CFileException::fileNotFound ||
                             error.m_cause == CFileException::badPath;
        AfxMessageBox(missing ? "The file '" + path + "' does not exist."
                              : "The file '" + path +
                                    "' cannot be opened: " + OpenFailureReason(error) + ".",
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path) {
    if (!CheckFileOpens(path))
        return FALSE;
    // Reads nothing and leaves the path and title unchanged; a derived document has to do both
    // itself.
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

std::string FileNameOfPath(const std::string& path) {
    // Both separators count on every platform: "pics\old/a.png" gives "a.png", and a path ending
    // in a separator gives an empty name.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
