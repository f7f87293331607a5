// CPreviewImageView: the page of the Preview tab: a white page showing the exported image at its
// actual size, an animated GIF playing. Navigate shows a file; ClearPage empties the page and
// lets go of the file.
#pragma once

#include "model/document/DocView.h"
#include "widgets/DocViewRegistration.h"

#include <QScrollArea>
#include <QUrl>

class QLabel;
class QMovie;

class CPreviewImageView : public QScrollArea, public IDocView {
    Q_OBJECT
public:
    explicit CPreviewImageView(QWidget* parent = nullptr);
    ~CPreviewImageView() override;

    // Shows the local file of the address; a file that does not read shows an empty page.
    void Navigate(const QUrl& url);
    void ClearPage();
    // The address shown; empty after ClearPage.
    const QUrl& GetPage() const { return m_Page; }
    // The playing animation of a GIF page, else null.
    QMovie* GetMovie() const { return m_pMovie; }
    // The size of the image shown; empty when none.
    QSize GetImageSize() const;

    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override {}

private:
    QUrl m_Page;
    QLabel* m_pImage;
    QMovie* m_pMovie = nullptr;
    CDocViewRegistration m_Registration{this};
};
