// CEffectsFrameWnd: the frame window of the Effects tab: the effects preview and the effects
// bar docked below it.
#pragma once

#include <QMainWindow>

#include <string>

class CCommandRouter;
class CEffectsRenderView;

class CEffectsFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CEffectsFrameWnd(QWidget* parent = nullptr);

    // Creates the effects bar; false when that fails.
    bool CreateDlgBar();
    // The preview runs while the Effects tab is shown.
    void StartPreview();
    void StopPreview();
    bool IsPreviewRunning() const { return m_bPreviewRunning; }
    // Selects the effect with this display name in the effects bar.
    void SelectEffect(const std::string& name);

    CEffectsRenderView* GetRenderView() const { return m_pView; }
    // The window's own commands.
    void RegisterCommands(CCommandRouter& router);

private:
    CEffectsRenderView* m_pView;
    bool m_bPreviewRunning = false;
};
