#include "animation/ui/PreviewImageFrameWnd.h"

#include "animation/ui/PreviewImageView.h"

CPreviewImageFrameWnd::CPreviewImageFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CPreviewImageView(this)) {
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
}

// Stand-ins until the preview tab is written: no bar, and an empty page in place of the image.
bool CPreviewImageFrameWnd::CreateDlgBar() {
    return true;
}

void CPreviewImageFrameWnd::UpdatePreview() {
    m_pView->Navigate(QUrl(QStringLiteral("about:blank")));
}

void CPreviewImageFrameWnd::RegisterCommands(CCommandRouter&) {}
