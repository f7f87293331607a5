// A frameless scroll area that hosts a bar's content, so that a dock narrower than the content
// scrolls it rather than widen the window past the screen.
#pragma once

class QScrollArea;
class QWidget;

QScrollArea* NewScrollingHost(QWidget* content, QWidget* parent);
