// CEditBannerFrameWnd: the frame window of the Compose tab: the editing view with the paint
// toolbar docked on its left.
#pragma once

#include "platform/WinTypes.h"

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
    // The window's own commands and those of its view.
    void RegisterCommands(CCommandRouter& router);

    // The paint toolbar's pickers show a preset shape (a view mode 11..28), a symbol id, or a
    // line or curve (900, 901, 902). Nothing while the toolbar has no pickers.
    void SetShapeItem(int mode);
    void SetSymbolItem(int symbolId);
    void SetCurveItem(int type);
    // The colours of the toolbar's fill and stroke buttons; -1 while it has none.
    COLORREF GetFillColor() const;
    COLORREF GetStrokeColor() const;

private:
    CEditBannerView* m_pView;
    QToolBar* m_pPaintToolBar = nullptr;
};

// The first ancestor of the widget that is a compose window; null when none.
CEditBannerFrameWnd* FindComposeFrame(QWidget* widget);
