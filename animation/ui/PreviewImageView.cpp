/*
 * Shows a local file in one label, either as a running QMovie or as a still pixmap. Navigate
 * clears the old page first, so the two never overlap, and a non-null m_pMovie tells GetImageSize
 * which one to measure. The destructor clears the page the same way.
 */
#include "animation/ui/PreviewImageView.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace {

// The margin a browser leaves around a picture shown on its own.
constexpr int kPageMargin = 8;

} // namespace

CPreviewImageView::CPreviewImageView(QWidget* parent) : QScrollArea(parent) {
    auto* page = new QWidget;
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    page->setAutoFillBackground(true);
    m_pImage = new QLabel(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    layout->addWidget(m_pImage, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    setWidget(page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Base);
}

CPreviewImageView::~CPreviewImageView() {
    ClearPage();
}

void CPreviewImageView::Navigate(const QUrl& url) {
    ClearPage();
    m_Page = url;
    const QString path = url.toLocalFile();
    // A non-local address stays in m_Page, though nothing is shown for it.
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // This asks whether the format can animate, so a single-frame GIF also becomes a movie.
    if (reader.supportsAnimation()) {
        m_pMovie = new QMovie(path, QByteArray(), this);
        if (m_pMovie->isValid()) {
            m_pImage->setMovie(m_pMovie);
            m_pMovie->start();
            m_pImage->adjustSize();
            return;
        }
        // Back to null, so that GetImageSize measures the still image tried next.
        delete m_pMovie;
        m_pMovie = nullptr;
    }
    const QImage image = reader.read();
    if (!image.isNull())
        m_pImage->setPixmap(QPixmap::fromImage(image));
    m_pImage->adjustSize();
}

void CPreviewImageView::ClearPage() {
    m_Page.clear();
    // The label lets go of the movie before it is deleted below.
    m_pImage->clear();
    if (m_pMovie) {
        m_pMovie->stop();
        delete m_pMovie;
        m_pMovie = nullptr;
    }
}

QSize CPreviewImageView::GetImageSize() const {
    if (m_pMovie)
        return m_pMovie->currentImage().size();
    return m_pImage->pixmap().size();
}
