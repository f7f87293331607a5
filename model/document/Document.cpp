#include "model/document/Document.h"

#include "platform/File.h"
#include "platform/Hooks.h"

#include <algorithm>

void CDocument::AddView(IDocView* view) {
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

BOOL CDocument::CheckFileOpens(const std::string& path) {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // A file that is not there is named: a path typed on the command line may be mistyped.
        const bool missing = error.m_cause == CFileException::fileNotFound ||
                             error.m_cause == CFileException::badPath;
        AfxMessageBox(missing ? "The file '" + path + "' does not exist."
                              : std::string("Failed to open document."),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path) {
    if (!CheckFileOpens(path))
        return FALSE;
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

std::string FileNameOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
