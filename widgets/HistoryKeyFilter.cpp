#include "widgets/HistoryKeyFilter.h"

#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/FocusedInput.h"

#include <QApplication>
#include <QKeyEvent>

CHistoryKeyFilter::CHistoryKeyFilter(QWidget* window) : QObject(window), m_pWindow(window) {
    qApp->installEventFilter(this);
}

CHistoryKeyFilter::~CHistoryKeyFilter() {
    qApp->removeEventFilter(this);
}

bool CHistoryKeyFilter::IsHistoryKey(const QKeyEvent* event) {
    // The platform's keys stay as they are while the program runs.
    static const QList<QKeySequence> keys = CommandKeys(ID_EDIT_UNDO) + CommandKeys(ID_EDIT_REDO);
    return keys.contains(PressedKey(*event));
}

bool CHistoryKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsInWindow(widget, m_pWindow) || !IsHistoryKey(static_cast<QKeyEvent*>(event)))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Ignored by every widget on its way up, the override leaves the key to the window's
        // shortcut.
        event->ignore();
        return true;
    }
    // A press still comes when the action is disabled or none has the key: taken here, before
    // any field's own undo.
    event->accept();
    return true;
}
