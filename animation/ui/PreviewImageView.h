// CPreviewImageView: the page of the Preview tab that shows the exported image.
#pragma once

#include "model/document/DocView.h"
#include "shell/DocViewRegistration.h"

#include <QScrollArea>
#include <QUrl>

class CPreviewImageView : public QScrollArea, public IDocView {
    Q_OBJECT
public:
    explicit CPreviewImageView(QWidget* parent = nullptr);

    // Shows the page at the address; ClearPage empties the view.
    void Navigate(const QUrl& url);
    void ClearPage();
    // The address shown; empty after ClearPage.
    const QUrl& GetPage() const { return m_Page; }

    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override {}

private:
    QUrl m_Page;
    CDocViewRegistration m_Registration{this};
};
