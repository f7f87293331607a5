// Angle wheel: a dial whose pointer shows an angle in degrees, 0 to the right, growing
// counter-clockwise on screen, in [0, 360). The user turns it with the mouse or the keys, and the
// first ancestor message target receives WM_ANGLE_CHANGED (wParam the control id, lParam a flag):
// flag 0 while a drag moves the pointer (only a readout should follow), flag 1 when the turn is
// final (the button released, or a key step). Angles set from code are never reported.
#pragma once

#include "platform/WinTypes.h"

#include <QWidget>

class CQelAngleWnd : public QWidget {
    Q_OBJECT

public:
    explicit CQelAngleWnd(QWidget* parent = nullptr, int id = 0);

    void SetDlgCtrlID(int id) { m_nID = id; }
    int GetDlgCtrlID() const { return m_nID; }

    double GetAngle() const { return m_dAngle; }
    // Brought into [0, 360); a value that is not finite counts as 0. Repaints when `redraw`.
    void SetAngle(const double& angle, bool redraw = true);

    QSize sizeHint() const override;

    // Fill behind the dial; owners set it to their face colour and repaint, or to
    // kParentShowsThrough to fill nothing and let the parent show in the corners.
    COLORREF m_crBackground;
    static constexpr COLORREF kParentShowsThrough = 0xFFFFFFFF;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Points the dial at `pos`; false when the angle stays (the centre has no direction).
    bool TurnTo(QPointF pos);
    void Report(bool final);

    int m_nID = 0;
    double m_dAngle = 0.0;
    bool m_bTracking = false;
};
