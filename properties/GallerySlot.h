// CGallerySlot: the place a preset-shape gallery takes in a bar. Stand-in until the galleries
// are written: an empty framed area of the gallery's size that reports nothing.
#pragma once

#include <QFrame>

class CGallerySlot : public QFrame {
    Q_OBJECT
public:
    CGallerySlot(QWidget* parent, int id, QSize size);

    QSize sizeHint() const override { return m_Size; }

private:
    QSize m_Size;
};
