// CAppShell: the window-system side of the application, made by CVantoraApp::InitInstance and
// ended by ExitInstance: the settings store, the resource library, the hooks of the model, the
// document with its main window, the recent-file list, and the File and Help commands of the
// application (new, open, save, recent files, exit, about).
#pragma once

#include "model/app/VantoraApp.h"
#include "shell/RecentFileList.h"

#include <memory>
#include <string>
#include <vector>

class CLongJobRunner;
class CMainFrame;
class CQtClipboard;
class CResourceLibrary;
class CSettingsProfile;
class CVantoraDoc;

class CAppShell : public IAppWindowSystem {
public:
    explicit CAppShell(CVantoraApp& app);
    ~CAppShell() override;

    // The start-up after the application object: settings, presets, resources, document and
    // main window with a new banner, then the project file the command line names, opened in
    // the shown window (one that does not open is reported and leaves the new banner); FALSE
    // when the start must end.
    BOOL Start(const std::vector<std::string>& args);
    // Saves the settings and the recent files, removes the hooks and closes the window and the
    // document; the exit code. Runs once.
    int Shutdown();

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CVantoraDoc* GetDocument() const { return m_pDoc.get(); }
    CRecentFileList& GetRecentFiles() { return m_RecentFiles; }

    enum class OpenResult { Opened, Failed, Cancelled };
    // Opens the project in the document after asking to save the modified one.
    OpenResult OpenDocumentFile(const std::string& path);
    // Asks "Save changes to <title>?" when the document is modified; false when the user
    // cancels or the save fails.
    bool SaveModified();
    // Saves to the path, or to a path the user chooses when it is empty; a chosen path becomes
    // the document's.
    bool DoSave(const std::string& path);
    // Saves under the document's path, or asks for one when it has none or it is read-only.
    bool DoFileSave();

    void OnFileNew();
    void OnFileOpen();
    void OnFileSaveAs();
    void OnOpenRecentFile(UINT id);
    void OnAppExit();
    void OnAppAbout();

private:
    void RegisterCommands();
    // The window shows the document as it now is: title, views, the recent files and the tab
    // on show.
    void RefreshAfterDocumentChange();
    void UpdateRecentFileMenu();

    CVantoraApp& m_App;
    std::unique_ptr<CSettingsProfile> m_pProfile;
    std::unique_ptr<CResourceLibrary> m_pResources;
    std::unique_ptr<CQtClipboard> m_pClipboard;
    std::unique_ptr<CVantoraDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CLongJobRunner> m_pJobs;
    CRecentFileList m_RecentFiles;
    bool m_bShutDown = false;
};

// The window-system side of the running application; null before its start-up.
CAppShell* GetAppShell();
// The main window; null before the start-up made it.
CMainFrame* AfxGetMainWnd();
