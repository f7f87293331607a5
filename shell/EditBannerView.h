// CEditBannerView: the editing view of the Compose tab, a scroll view of the banner with the
// current frame's objects.
#pragma once

#include "model/document/DocView.h"
#include "shell/DocViewRegistration.h"
#include "shell/OriginalView.h"

class CEditBannerView : public COriginalView, public IEditView {
    Q_OBJECT
public:
    explicit CEditBannerView(QWidget* parent = nullptr);

    CAnimFrame* GetCurrentFrame() const override { return nullptr; }
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;

    // The colour picks of the main frame (Pick Filled Color, Pick Stroken Color).
    void OnPickFilledColor() {}
    void OnPickStrokenColor() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDocViewRegistration m_Registration{this};
};
