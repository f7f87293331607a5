#include "widgets/FocusedInput.h"

#include "qel/controls/PendingInput.h"

#include <QApplication>
#include <QDockWidget>
#include <QPointer>

#include <vector>

bool IsInWindow(const QWidget* widget, const QWidget* window) {
    const QWidget* top = widget->window();
    if (top == window)
        return true;
    const auto* dock = qobject_cast<const QDockWidget*>(top);
    return dock && dock->parentWidget() && dock->parentWidget()->window() == window;
}

void SettleFocusedInput(const QWidget* window, ESettleInput how) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !window || !IsInWindow(focus, window))
        return;
    // Collected first: applying may rebuild a holder's fields.
    std::vector<QPointer<QWidget>> holders;
    for (QWidget* widget = focus; widget; widget = widget->parentWidget())
        if (dynamic_cast<IPendingInput*>(widget))
            holders.emplace_back(widget);
    for (const QPointer<QWidget>& holder : holders) {
        if (!holder)
            continue;
        auto* input = dynamic_cast<IPendingInput*>(holder.data());
        if (how == ESettleInput::kApply)
            input->ApplyPendingInput();
        else
            input->DropPendingInput();
    }
}
