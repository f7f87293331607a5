// CIconCheckButton: a check button showing one 16-pixel icon of the shared icon strip (the
// program's resource ":/bitmaps/149.png", icons side by side, 16 pixels wide; no icons when it
// is missing). Unlike its base, a click does not check it: the owner gets the ordinary
// clicked() signal and sets the state with SetCheck.
#pragma once

#include "widgets/BitmapCheckButton.h"

class CIconCheckButton : public CBitmapCheckButton {
    Q_OBJECT
public:
    explicit CIconCheckButton(QWidget* parent = nullptr, int id = 0, int iconIndex = 0);

    void SetIconIndex(int index);
    int GetIconIndex() const { return m_nIconIndex; }
    // Icon `index` of the shared strip; null when there is none.
    static QPixmap SharedIcon(int index);

    QSize sizeHint() const override { return {24, 23}; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nIconIndex;
};
