// CEffectsRenderView: the effects preview of the Effects tab, a scroll view of the banner.
#pragma once

#include "model/document/DocView.h"
#include "shell/DocViewRegistration.h"
#include "shell/OriginalView.h"

class CEffectsRenderView : public COriginalView, public IEffectsRenderView {
    Q_OBJECT
public:
    explicit CEffectsRenderView(QWidget* parent = nullptr);

    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDocViewRegistration m_Registration{this};
};
