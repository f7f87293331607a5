// Counts the events of one type that a widget receives, while it lives.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

class CEventCounter : public QObject {
public:
    CEventCounter(QWidget* widget, QEvent::Type type) : m_Type(type) {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == m_Type;
        return false;
    }

private:
    QEvent::Type m_Type;
};
