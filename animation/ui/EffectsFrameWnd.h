// CEffectsFrameWnd: the frame window of the Effects tab: the effects preview, with the effects
// bar docked below it. Entering the tab starts the preview of the current frame, leaving it
// stops the preview without waiting for a step under way.
#pragma once

#include <QMainWindow>

#include <string>

class CCommandRouter;
class CEffectsOptionsDlgBar;
class CEffectsRenderView;

// Shown when the Effects tab opens on a frame without objects.
extern const char* const kNoObjectInFrameText;

class CEffectsFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CEffectsFrameWnd(QWidget* parent = nullptr);

    // Creates the effects bar once, docked at the bottom; false when that fails.
    bool CreateDlgBar();
    // Entering the tab: the effects usable on the current frame are listed and the preselected
    // one plays; a frame without objects is reported and leaves the bar disabled.
    void StartPreview();
    // Leaving the tab: the preview stops and the bar lets go of the snapshot and the page.
    void StopPreview();
    bool IsPreviewRunning() const { return m_bPreviewRunning; }
    // Selects the effect with this display name in the effects bar.
    void SelectEffect(const std::string& name);

    CEffectsRenderView* GetRenderView() const { return m_pView; }
    // Null until CreateDlgBar.
    CEffectsOptionsDlgBar* GetDlgBar() const { return m_pBar; }
    // The window's own commands (the Effect menu belongs to the document).
    void RegisterCommands(CCommandRouter& router);

private:
    CEffectsRenderView* m_pView;
    CEffectsOptionsDlgBar* m_pBar = nullptr;
    bool m_bPreviewRunning = false;
};
