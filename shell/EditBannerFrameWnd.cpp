#include "shell/EditBannerFrameWnd.h"

#include "shell/EditBannerView.h"

CEditBannerFrameWnd::CEditBannerFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CEditBannerView(this)) {
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
}

void CEditBannerFrameWnd::RegisterCommands(CCommandRouter& router) {
    m_pView->RegisterCommands(router);
}

// Stand-ins until the paint toolbar is written: it has no pickers and no colour buttons.
void CEditBannerFrameWnd::SetShapeItem(int) {}

void CEditBannerFrameWnd::SetSymbolItem(int) {}

void CEditBannerFrameWnd::SetCurveItem(int) {}

COLORREF CEditBannerFrameWnd::GetFillColor() const {
    return COLORREF(-1);
}

COLORREF CEditBannerFrameWnd::GetStrokeColor() const {
    return COLORREF(-1);
}

CEditBannerFrameWnd* FindComposeFrame(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CEditBannerFrameWnd*>(w))
            return frame;
    return nullptr;
}
