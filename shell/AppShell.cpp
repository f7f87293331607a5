/*
 * Starts the program's window system, ties the document to the main window and shuts both down in
 * order. InitInstance stores the shell and then calls Start, which sets up settings, resources,
 * hooks, document and frame, in that order, before it opens a file named on the command line. From
 * then on, file commands come in through the router and pass through SaveModified before the
 * document is replaced. Shutdown withdraws each hook before it frees the object behind it.
 */
#include "shell/AppShell.h"

#include "dib/Compositing.h"
#include "model/document/VantoraDoc.h"
#include "model/image/ResourceLibrary.h"
#include "platform/Hooks.h"
#include "shell/AboutDlg.h"
#include "shell/DocumentCommands.h"
#include "shell/HelpCommands.h"
#include "shell/LongJobRunner.h"
#include "shell/MainFrame.h"
#include "shell/MessageBoxHook.h"
#include "shell/ProgressStatusBar.h"
#include "shell/QtClipboard.h"
#include "shell/SettingsProfile.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/FileChooser.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>

namespace {

const char kFileFilter[] = "Vantora Files (*.vtb)";
const char kAllFilesFilter[] = "All Files (*)";

// Relative names are resolved at once, so that a stored path still holds if the working directory
// changes later.
std::string AbsolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

} // namespace

// Null before InitInstance, after ExitInstance, or when the window system is of another type; the
// application object itself must exist.
CAppShell* GetAppShell() {
    return dynamic_cast<CAppShell*>(AfxGetApp()->GetWindowSystem());
}

CMainFrame* AfxGetMainWnd() {
    CAppShell* shell = GetAppShell();
    return shell ? shell->GetMainFrame() : nullptr;
}

// The shell is stored before Start runs, so code called during start-up can already find it
// through GetAppShell. A second call is refused. After a failed Start the shell stays in place
// until ExitInstance clears it.
BOOL CVantoraApp::InitInstance(const std::vector<std::string>& args) {
    if (m_pWindowSystem)
        return FALSE;
    auto shell = std::make_unique<CAppShell>(*this);
    CAppShell* started = shell.get();
    m_pWindowSystem = std::move(shell);
    return started->Start(args);
}

// Shutdown runs while the shell is still registered, so code it calls can reach GetAppShell. The
// destructor's own call then returns at once.
int CVantoraApp::ExitInstance() {
    int code = 0;
    if (auto* shell = dynamic_cast<CAppShell*>(m_pWindowSystem.get()))
        code = shell->Shutdown();
    m_pWindowSystem.reset();
    return code;
}

CAppShell::CAppShell(CVantoraApp& app) : m_App(app) {}

// Covers a shell destroyed without ExitInstance.
CAppShell::~CAppShell() {
    Shutdown();
}

// Each step relies on earlier ones: the recent list and the settings read from the profile, and
// the job runner needs the frame's status bar. A FALSE return may leave things half built, which
// Shutdown allows for by testing most pointers.
BOOL CAppShell::Start(const std::vector<std::string>& args) {
    if (!qApp)
        return FALSE;
    QCoreApplication::setOrganizationName(QStringLiteral("Morlenta"));
    QCoreApplication::setApplicationName(QStringLiteral("Morlenta Vantora"));
    // The desktop entry's name lets the desktop match our windows to it and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/vantora.svg")));

    // The application gets only a raw pointer; the shell owns the profile and clears that pointer
    // before freeing it.
    m_pProfile = std::make_unique<CSettingsProfile>();
    m_App.SetProfile(m_pProfile.get());
    // Left by earlier versions: bars always start in the main window's own layout.
    m_pProfile->DeleteSection("XWorkspace");
    m_RecentFiles.ReadList(*m_pProfile);
    m_App.BuildGradientPresets();
    // A missing library is no reason to stop: the packs report their images as missing.
    m_pResources = CResourceLibrary::Load(GetProgramFolder() + kResourceLibraryFileName);
    SetResourceLibrary(m_pResources.get());
    m_App.CreateSymbolFonts();
    g_bMmxAvailable = CVantoraApp::IsMmxAvailable();
    m_App.LoadSettings();

    m_pClipboard = std::make_unique<CQtClipboard>();
    SetClipboardHook(m_pClipboard.get());
    m_pDoc = std::make_unique<CVantoraDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>();
    InstallMessageBoxHook(m_pMainFrame.get());
    m_pJobs = std::make_unique<CLongJobRunner>(m_pMainFrame->GetStatusBar());
    SetLongJobHost(m_pJobs.get());
    SetProgressDisplay(m_pJobs->GetProgressRelay());
    // Both callbacks capture this, so the frame must not outlive the shell; Shutdown destroys it
    // first.
    m_pMainFrame->SetCloseCheck([this] { return SaveModified(); });
    m_pMainFrame->SetDropHandler([this](const std::string& path) { OpenDocumentFile(path); });
    RegisterCommands();

    if (!m_pDoc->OnNewDocument())
        return FALSE;
    RefreshAfterDocumentChange();
    // The screen's size first: a desktop without a window manager does not maximise.
    if (const QScreen* screen = m_pMainFrame->screen())
        m_pMainFrame->setGeometry(screen->availableGeometry());
    m_pMainFrame->showMaximized();
    m_pMainFrame->CreateTabBars();
    m_pMainFrame->setAcceptDrops(true);
    m_pMainFrame->GetRouter().UpdateCommandUi();
    // The window shows while a large project opens. A file that does not open has been
    // reported; the user goes on with the new banner rather than lose the program.
    if (!args.empty())
        OpenDocumentFile(args.front());
    return TRUE;
}

// Repeatable: the flag is set before any work, so a second or nested call does nothing and returns
// 0.
int CAppShell::Shutdown() {
    if (m_bShutDown)
        return 0;
    m_bShutDown = true;
    // The global pointer is cleared before the library is freed, so nothing can look up an image
    // in freed memory.
    SetResourceLibrary(nullptr);
    m_pResources.reset();
    // Saved while document, frame and profile still exist. Without a profile, as when Start found
    // no QApplication, there is nothing to write to.
    if (m_pProfile) {
        m_App.SaveSettings();
        m_RecentFiles.WriteList(*m_pProfile);
    }
    // The hooks go before the widgets behind them.
    if (m_pJobs && GetProgressDisplay() == m_pJobs->GetProgressRelay())
        SetProgressDisplay(nullptr);
    if (m_pJobs && GetLongJobHost() == m_pJobs.get())
        SetLongJobHost(nullptr);
    m_pJobs.reset();
    RemoveMessageBoxHook();
    if (m_pClipboard && GetClipboard() == m_pClipboard.get())
        SetClipboardHook(nullptr);
    // The frame goes before the document it shows.
    m_pMainFrame.reset();
    m_pDoc.reset();
    m_pClipboard.reset();
    m_App.SetProfile(nullptr);
    m_pProfile.reset();
    return 0;
}

void CAppShell::RegisterCommands() {
    CCommandRouter& router = m_pMainFrame->GetRouter();
    router.Add(ID_FILE_NEW, [this] { OnFileNew(); });
    router.Add(ID_FILE_OPEN, [this] { OnFileOpen(); });
    router.Add(ID_FILE_SAVE, [this] { DoFileSave(); });
    router.Add(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    router.AddRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                    [this](UINT id) { OnOpenRecentFile(id); });
    // The difference is the slot number, so with two files in the list the first two entries are
    // enabled and the other two are not.
    router.AddUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](CCmdUI& ui) {
        ui.Enable(ui.m_nID - ID_FILE_MRU_FILE1 < m_RecentFiles.GetSize());
    });
    router.Add(ID_APP_EXIT, [this] { OnAppExit(); });
    router.Add(ID_APP_ABOUT, [this] { OnAppAbout(); });
    RegisterDocumentCommands(router, *m_pMainFrame);
}

// Brings window, title and menu in line with the document. It also runs after a failed open,
// because the attempt may have emptied or replaced the content.
void CAppShell::RefreshAfterDocumentChange() {
    m_pMainFrame->InitialUpdateFrame();
    m_pMainFrame->SetDocumentTitle(m_pDoc->GetTitle());
    UpdateRecentFileMenu();
    // Last: entering the tab may speak of the new document in a message box.
    m_pMainFrame->GetMainView()->ReenterReplacedTab();
}

// The menu has a fixed set of entries: those in use get their text and are shown, the rest are
// hidden, and a placeholder appears when the list is empty.
void CAppShell::UpdateRecentFileMenu() {
    CCommandRouter& router = m_pMainFrame->GetRouter();
    for (size_t i = 0; i < CRecentFileList::kSize; ++i) {
        QAction* action = router.Action(ID_FILE_MRU_FILE1 + UINT(i));
        const bool used = i < m_RecentFiles.GetSize();
        if (used)
            action->setText(QString::fromStdString(m_RecentFiles.GetMenuText(i)));
        action->setVisible(used);
    }
    if (QAction* empty = m_pMainFrame->GetEmptyRecentListItem())
        empty->setVisible(m_RecentFiles.GetSize() == 0);
}

// Asks about unsaved changes before the read overwrites them. The three results let callers tell a
// refusal by the user from a file that could not be read.
CAppShell::OpenResult CAppShell::OpenDocumentFile(const std::string& file) {
    const std::string path = AbsolutePath(file);
    if (!SaveModified())
        return OpenResult::Cancelled;
    const BOOL opened = m_pDoc->OnOpenDocument(path);
    if (!opened && m_pDoc->GetFrameCount() == 0) {
        // The read emptied the document and made no frame: start a fresh banner.
        m_pDoc->OnNewDocument();
    }
    // Only a successful open enters the recent list.
    if (opened)
        m_RecentFiles.Add(path);
    RefreshAfterDocumentChange();
    return opened ? OpenResult::Opened : OpenResult::Failed;
}

// True means the caller may discard the document. Cancel gives false, and so does Yes when the
// save fails or its file dialog is cancelled, so unsaved work is not lost that way.
bool CAppShell::SaveModified() {
    if (!m_pDoc || !m_pDoc->IsModified())
        return true;
    switch (AfxMessageBox("Save changes to " + m_pDoc->GetTitle() + "?",
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true;
    }
}

// Asks for a name when there is none yet or the existing file is read-only. A file that has since
// vanished is written again under its old path.
bool CAppShell::DoFileSave() {
    const std::string& path = m_pDoc->GetPathName();
    const QFileInfo info(QString::fromStdString(path));
    if (path.empty() || (info.exists() && !info.isWritable()))
        return DoSave({});
    return DoSave(path);
}

// An empty target means ask the user. The target is copied first, as it may refer to the
// document's own path, which SetPathName changes.
bool CAppShell::DoSave(const std::string& target) {
    std::string path = target;
    if (path.empty()) {
        std::string proposed = m_pDoc->GetPathName();
        if (proposed.empty()) {
            proposed = m_pDoc->GetTitle();
            // Cuts the title at the first character that would be read as part of a path: "Sale:
            // May" proposes "Sale.vtb". A title without one is kept whole.
            proposed = proposed.substr(0, proposed.find_first_of(":/\\"));
            proposed += ".vtb";
        }
        FileChooserRequest request;
        request.mode = FileChooserRequest::SaveFile;
        request.kind = FileChooserRequest::Projects;
        request.parent = m_pMainFrame.get();
        request.caption = QStringLiteral("Save As");
        request.initialPath = QString::fromStdString(proposed);
        request.filters = {QString::fromLatin1(kFileFilter), QString::fromLatin1(kAllFilesFilter)};
        request.defaultSuffix = QStringLiteral("vtb");
        const QStringList chosen = ChooseFiles(request);
        if (chosen.isEmpty())
            return false;
        path = AbsolutePath(chosen.front().toStdString());
    }
    // Path, recent list and window title change only once the file is written, so a failed save
    // leaves the document tied to its old name.
    if (!m_pDoc->OnSaveDocument(path))
        return false;
    m_pDoc->SetPathName(path);
    m_RecentFiles.Add(path);
    m_pMainFrame->SetDocumentTitle(m_pDoc->GetTitle());
    UpdateRecentFileMenu();
    return true;
}

void CAppShell::OnFileNew() {
    if (!SaveModified())
        return;
    m_pDoc->OnNewDocument();
    RefreshAfterDocumentChange();
}

// No question about unsaved changes here: OpenDocumentFile asks after a file has been chosen, so
// cancelling the chooser has no effect on the document.
void CAppShell::OnFileOpen() {
    FileChooserRequest request;
    request.mode = FileChooserRequest::OpenFile;
    request.kind = FileChooserRequest::Projects;
    request.parent = m_pMainFrame.get();
    request.caption = QStringLiteral("Open");
    request.filters = {QString::fromLatin1(kFileFilter), QString::fromLatin1(kAllFilesFilter)};
    const QStringList chosen = ChooseFiles(request);
    if (!chosen.isEmpty())
        OpenDocumentFile(chosen.front().toStdString());
}

void CAppShell::OnFileSaveAs() {
    DoSave({});
}

void CAppShell::OnOpenRecentFile(UINT id) {
    const size_t index = id - ID_FILE_MRU_FILE1;
    // Guards against a slot with no file behind it.
    if (index >= m_RecentFiles.GetSize())
        return;
    // Only a file that failed to open leaves the list; a cancelled open keeps it.
    if (OpenDocumentFile(m_RecentFiles[index]) == OpenResult::Failed) {
        m_RecentFiles.Remove(index);
        UpdateRecentFileMenu();
    }
}

// Goes through the window's close, so the close check set in Start can still ask about unsaved
// changes.
void CAppShell::OnAppExit() {
    m_pMainFrame->close();
}

void CAppShell::OnAppAbout() {
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}
