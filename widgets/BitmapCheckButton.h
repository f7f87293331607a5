// CBitmapCheckButton: a flat hover button with a picture, its caption under it and a check
// state drawn as a sunken frame (raised while hot and unchecked). A click on an unchecked
// button checks it and sends WM_CHECK_BUTTON_CLICKED (its id) to the first ancestor that
// receives messages; a checked button ignores clicks.
#pragma once

#include "platform/WinTypes.h"
#include "widgets/HoverButton.h"

#include <QPixmap>

class CBitmapCheckButton : public CHoverButton {
    Q_OBJECT
public:
    explicit CBitmapCheckButton(QWidget* parent = nullptr, int id = 0);

    // Drawn at its own size, centred, 6 pixels below the top; the colour 0xD8E9EC is see-through.
    void SetBitmap(const QPixmap& bitmap);
    BOOL GetCheck() const { return m_bChecked ? TRUE : FALSE; }
    // Changes the state (and repaints) only when it differs.
    void SetCheck(BOOL check);
    void Toggle();

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The face and the frame of the state, under the picture.
    void DrawFrame(QPainter& painter, const QRect& rect) const;

private:
    QPixmap m_Bitmap;
    bool m_bChecked = false;
};
