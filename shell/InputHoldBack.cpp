/*
 * Swallows user input for the whole application for as long as an instance lives, by filtering
 * events at the application object. The constructor notes which modal window is already active and
 * installs the filter; the destructor removes it. Each event is sorted by type, and input is let
 * through only to a modal window that became active later.
 */
#include "shell/InputHoldBack.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

} // namespace

CInputHoldBack::CInputHoldBack() : m_pModalAtStart(QApplication::activeModalWidget()) {
    qApp->installEventFilter(this);
}

CInputHoldBack::~CInputHoldBack() {
    qApp->removeEventFilter(this);
}

bool CInputHoldBack::InNewModalWindow(QObject* watched) const {
    QWidget* modal = QApplication::activeModalWidget();
    // The window that was modal at the start is held back like the others; only a different one
    // counts as new.
    if (!modal || modal == m_pModalAtStart)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == modal;
    // Qt delivers native input to the QWindow first and from there to the widgets, so both objects
    // have to be let through for a message box to respond.
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window == modal->windowHandle();
    return false;
}

bool CInputHoldBack::eventFilter(QObject* watched, QEvent* event) {
    const bool input = IsUserInput(event->type());
    // Only the window system asks to close; the program's own closes go through.
    const bool closeRequest = event->type() == QEvent::Close && event->spontaneous();
    if ((!input && !closeRequest) || InNewModalWindow(watched))
        return false;
    // Ignored, a drag is refused and a window stays open.
    event->ignore();
    // Returning true ends delivery here, so the watched object never sees the event.
    return true;
}
