#include "shell/EditBannerFrameWnd.h"

#include "shell/EditBannerView.h"

CEditBannerFrameWnd::CEditBannerFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CEditBannerView(this)) {
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
}

// Stand-in until the paint toolbar is written: no toolbar and no commands of its own.
void CEditBannerFrameWnd::RegisterCommands(CCommandRouter&) {}
