/*
 * Wraps a widget in a scroll area that owns it and resizes it with the viewport.
 */
#include "widgets/ScrollingHost.h"

#include <QScrollArea>

QScrollArea* NewScrollingHost(QWidget* content, QWidget* parent) {
    auto* host = new QScrollArea(parent);
    host->setFrameShape(QFrame::NoFrame);
    host->setWidgetResizable(true);
    host->setWidget(content);
    return host;
}
