// CInputHoldBack: while it lives, the user's input goes to none of the program's windows: keys,
// shortcuts, mouse buttons and moves, the wheel, context menus, drags and drops, touch and
// tablet, and the window system's requests to close a window. Painting, resizing, timers and
// queued calls go on. A modal window that opens meanwhile (a message box) still takes its input.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class CInputHoldBack : public QObject {
public:
    CInputHoldBack();
    ~CInputHoldBack() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the object is, or lies in, a modal window that opened after the hold began.
    bool InNewModalWindow(QObject* watched) const;

    QPointer<QWidget> m_pModalAtStart;
};
