// CEffectsFrameWnd: the frame window of the Effects tab: the effects preview, with the effects
// bar docked below it. Entering the tab starts the preview of the current frame, leaving it
// stops the preview without waiting for a step under way. While the preview runs, every update
// of the document's views loads the current frame again, as it now is.
#pragma once

#include "model/document/DocView.h"
#include "widgets/DocViewRegistration.h"

#include <QMainWindow>

#include <string>

class CCommandRouter;
class CEffectsOptionsDlgBar;
class CEffectsRenderView;
class CTransitionEffect;

// Shown when the Effects tab opens on a frame without objects.
extern const char* const kNoObjectInFrameText;

class CEffectsFrameWnd : public QMainWindow, public IDocView {
    Q_OBJECT
public:
    explicit CEffectsFrameWnd(QWidget* parent = nullptr);

    // While the preview runs (and no build of the bar is under way): the effect list, the
    // bar's state, the snapshot and the loop follow the current frame as it now is, the chosen
    // effect kept while it stays listed.
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;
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
    // The current frame into the bar and the loop; the effect kept when still listed, else the
    // preselected one. A frame without objects is reported when asked.
    void LoadFrame(CTransitionEffect* keep, bool reportEmpty);

    CEffectsRenderView* m_pView;
    CEffectsOptionsDlgBar* m_pBar = nullptr;
    bool m_bPreviewRunning = false;
    CDocViewRegistration m_Registration{this};
};
