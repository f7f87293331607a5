// The drop-down palette of a colour button: a grid of colour cells, and the optional "other"
// entry below it.
#pragma once

#include "platform/WinTypes.h"

#include <QWidget>

class CXColorButton;

class CColorPopup : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kOther = kCells; // item number of the "other" entry

    // Palette colour of a cell, row by row: a grey ramp, then dark, full, light and pale hues.
    static COLORREF CellColor(int index);

    CColorPopup(CXColorButton* button, const QString& otherText);

    QRect CellRect(int index) const;
    // Empty without an "other" entry.
    QRect OtherRect() const;
    // The cell index, kOther, or -1 for none.
    int ItemAt(QPoint pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activate(int item);
    void SetHover(int item);

    CXColorButton* m_pButton;
    QString m_strOther;
    int m_nHover = -1;
    int m_nCurrent = -1; // cell of the button's colour
};
