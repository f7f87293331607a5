// CDocument: the document/view part of a document: its path and title, the views it updates and
// the modified flag, with the default new, open and save steps that a document builds on.
#pragma once

#include "model/document/DocView.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CDocument {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument() = default;

    // Views are not owned; each stays registered until removed.
    void AddView(IDocView* view);
    void RemoveView(IDocView* view);
    const std::vector<IDocView*>& GetViews() const { return m_Views; }
    // The first view (in registration order) of the class, or null.
    template <class T> T* FindView() const {
        for (IDocView* view : m_Views)
            if (T* found = dynamic_cast<T*>(view))
                return found;
        return nullptr;
    }
    // Calls OnUpdate of every view but the sender, after OnUpdatingViews.
    void UpdateAllViews(IDocView* sender, int hint, CAnimFrame* frame);

    virtual BOOL IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    const std::string& GetPathName() const { return m_strPathName; }
    const std::string& GetTitle() const { return m_strTitle; }
    // The path and, as the title, its file name.
    void SetPathName(const std::string& path);
    void SetTitle(const std::string& title) { m_strTitle = title; }
    // No path, title "Untitled".
    void SetUntitled();

    // Empties the document; the base has nothing to empty.
    virtual void DeleteContents() {}
    // DeleteContents, no path, title "Untitled", modified flag cleared.
    virtual BOOL OnNewDocument();
    // Checks that the file opens for reading (else reports "The file '<path>' does not exist."
    // for a missing file, "The file '<path>' cannot be opened: <why>." for any other failure,
    // and gives FALSE, leaving the document as it was), then DeleteContents and clears the
    // modified flag.
    virtual BOOL OnOpenDocument(const std::string& path);
    // The check alone: TRUE when the file opens for reading, else the report and FALSE.
    static BOOL CheckFileOpens(const std::string& path);
    // The base writes nothing.
    virtual BOOL OnSaveDocument(const std::string& path) { return FALSE; }

protected:
    // Runs before the views hear of an update, so that state they share is settled first.
    virtual void OnUpdatingViews(int hint, CAnimFrame* frame) {}

private:
    std::vector<IDocView*> m_Views;
    std::string m_strPathName;
    std::string m_strTitle = "Untitled";
    BOOL m_bModified = FALSE;
};

// The file name of a path: the text after its last separator ('\\' or '/'); the whole path
// without one.
std::string FileNameOfPath(const std::string& path);
