// CMainFrame: the main window. Around the main tab view it holds the menu bar, the main
// toolbar, the frames bar (left), the Preset Objects bar (right), the Object Properties bar
// (bottom, between the two) and the status bar with the progress bar; it owns the command
// router, routes the zoom commands to the view of the active tab and toggles the bars.
// Bars always start in this layout: none is ever saved or restored. A bar the window squeezed
// gets its size back once the window grows again.
#pragma once

#include "model/document/DocView.h"
#include "platform/WinTypes.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

class CAnimationViewBar;
class CCommandRouter;
class CDockSizeKeeper;
class CEditBannerView;
class CEditPropertiesBar;
class COriginalView;
class CPresetedObjectsBar;
class CProgressStatusBar;
class CVantoraView;
class QAction;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Builds the view, the bars and the menus of the current document's window.
    CMainFrame();
    ~CMainFrame() override;

    CCommandRouter& GetRouter() const { return *m_pRouter; }
    CVantoraView* GetMainView() const { return m_pView; }
    CProgressStatusBar* GetStatusBar() const { return m_wndStatusBar; }
    QToolBar* GetToolBar() const { return m_wndToolBar; }
    CAnimationViewBar* GetFramesBar() const { return m_wndFramesBar; }
    CEditPropertiesBar* GetPropertiesBar() const { return m_wndPropertiesBar; }
    CPresetedObjectsBar* GetPresetObjectsBar() const { return m_wndPresetObjectsBar; }
    QAction* GetEmptyRecentListItem() const { return m_pEmptyRecentListItem; }

    // The docked bars of the Effects and Preview tabs, made once after the window shows.
    BOOL CreateTabBars();
    // The Object Properties bar shows the banner background's tabs, with tab index active.
    void ActivatePropertiesTab(int index);
    // Shows or hides the bar when its state differs from the request.
    void ShowPropertiesBar(BOOL show);
    void ShowPresetObjectsBar(BOOL show);
    // A bar counts as shown unless hidden (a minimised window shows none).
    bool IsPropertiesBarVisible() const;
    bool IsPresetObjectsBarVisible() const;
    // Every scroll view sets up its sizes for the document just built.
    void InitialUpdateFrame();
    // "<document title> - Vantora".
    void SetDocumentTitle(const std::string& title);

    // Zoom code on the view of the active tab; nothing on the Preview tab.
    void OnZoom(int zoom);
    // The view the zoom commands act on: the editing view on Compose, the effects preview on
    // Effects, none on Preview.
    COriginalView* GetZoomTarget() const;

    // Asked before the window closes, once a value typed in a field is applied; false keeps it
    // open.
    void SetCloseCheck(std::function<bool()> check) { m_closeCheck = std::move(check); }
    // Opens a file dropped on the window.
    void SetDropHandler(std::function<void(const std::string&)> open) {
        m_dropHandler = std::move(open);
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class CCommandUiUpdater;

    void CreateToolBar();
    void CreateDockingBars();
    void RegisterCommands();
    void ToggleWidget(QWidget* widget);
    // The editing view of the Compose tab.
    CEditBannerView* GetEditView() const;

    CCommandRouter* m_pRouter;
    CVantoraView* m_pView;
    CProgressStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    CAnimationViewBar* m_wndFramesBar = nullptr;
    CEditPropertiesBar* m_wndPropertiesBar = nullptr;
    CPresetedObjectsBar* m_wndPresetObjectsBar = nullptr;
    QAction* m_pEmptyRecentListItem = nullptr;
    CDockSizeKeeper* m_pDockSizes = nullptr;
    std::unique_ptr<CCommandUiUpdater> m_pUpdater;
    std::function<bool()> m_closeCheck;
    std::function<void(const std::string&)> m_dropHandler;
};

// The file of the first local URL the drop carries; empty when it carries none.
class QMimeData;
std::string FirstDroppedFile(const QMimeData* mime);
