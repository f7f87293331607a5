// CEditBannerFrameWnd: the frame window of the Compose tab: the editing view with the paint
// toolbar docked on its left.
#pragma once

#include <QMainWindow>

class CCommandRouter;
class CEditBannerView;
class QToolBar;

class CEditBannerFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CEditBannerFrameWnd(QWidget* parent = nullptr);

    CEditBannerView* GetEditView() const { return m_pView; }
    // The paint toolbar; null while it has none.
    QToolBar* GetPaintToolBar() const { return m_pPaintToolBar; }
    // The window's own commands.
    void RegisterCommands(CCommandRouter& router);

private:
    CEditBannerView* m_pView;
    QToolBar* m_pPaintToolBar = nullptr;
};
