// CHistoryKeyFilter: the Undo and Redo keys (Ctrl+Z, Ctrl+Y and the platform's own) belong to
// the window's Undo and Redo actions wherever the focus lies in the window or in one of its
// floating docks. A field lets their shortcuts through and never runs an undo history of its
// own on them; while the actions are disabled the keys do nothing there. Other windows, modal
// dialogs among them, keep their keys.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

class CHistoryKeyFilter : public QObject {
public:
    // Watches the application's key events for the window while both live.
    explicit CHistoryKeyFilter(QWidget* window);
    ~CHistoryKeyFilter() override;

    // One of the keys of Undo or Redo.
    static bool IsHistoryKey(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pWindow;
};
