#include "animation/ui/PreviewImageView.h"

CPreviewImageView::CPreviewImageView(QWidget* parent) : QScrollArea(parent) {
    setBackgroundRole(QPalette::Base);
}

// Stand-in until the preview page is written: only the address is kept.
void CPreviewImageView::Navigate(const QUrl& url) {
    m_Page = url;
}

void CPreviewImageView::ClearPage() {
    m_Page.clear();
}
