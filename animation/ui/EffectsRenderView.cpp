#include "animation/ui/EffectsRenderView.h"

#include <QPainter>

CEffectsRenderView::CEffectsRenderView(QWidget* parent) : COriginalView(parent) {}

void CEffectsRenderView::OnUpdate(IDocView*, int, CAnimFrame*) {
    viewport()->update();
}

// Stand-in until the preview is written: an empty backdrop.
void CEffectsRenderView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Mid));
}
