// CPreviewImageFrameWnd: the frame window of the Preview tab: the page showing the exported
// image and the preview bar docked below it.
#pragma once

#include <QMainWindow>

class CCommandRouter;
class CPreviewImageView;

class CPreviewImageFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CPreviewImageFrameWnd(QWidget* parent = nullptr);

    // Creates the preview bar; false when that fails.
    bool CreateDlgBar();
    // Writes the preview image and shows it.
    void UpdatePreview();

    CPreviewImageView* GetPreviewView() const { return m_pView; }
    // The window's own commands.
    void RegisterCommands(CCommandRouter& router);

private:
    CPreviewImageView* m_pView;
};
