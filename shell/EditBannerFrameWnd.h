// CEditBannerFrameWnd: the frame window of the Compose tab: the editing view as its centre (one
// of the document's views) and the paint toolbar docked on its left.
#pragma once

#include "platform/WinTypes.h"

#include <QMainWindow>

class CCommandRouter;
class CEditBannerView;
class CPaintToolsToolbar;
class QToolBar;

class CEditBannerFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CEditBannerFrameWnd(QWidget* parent = nullptr);

    CEditBannerView* GetEditView() const { return m_pView; }
    // The paint toolbar.
    QToolBar* GetPaintToolBar() const;
    CPaintToolsToolbar* GetPaintToolsToolbar() const { return m_pPaintToolBar; }
    // The window's own commands and those of its view; the toolbar's buttons run the router's
    // commands from now on.
    void RegisterCommands(CCommandRouter& router);

    // The paint toolbar's pickers show a preset shape (a view mode 11..28), a symbol id, or a
    // line or curve (900, 901, 902), and issue its command.
    void SetShapeItem(int mode);
    void SetSymbolItem(int symbolId);
    void SetCurveItem(int type);
    // The colours of the toolbar's fill and stroke buttons; -1 when the button is not a colour
    // button.
    COLORREF GetFillColor() const;
    COLORREF GetStrokeColor() const;

private:
    CEditBannerView* m_pView;
    CPaintToolsToolbar* m_pPaintToolBar;
};

// The first ancestor of the widget that is a compose window; null when none.
CEditBannerFrameWnd* FindComposeFrame(QWidget* widget);
