/*
 * Settles typing that is still pending in the focused field of a window, and tells which widgets
 * take typed values. The search starts at the application's focus widget and climbs its parents,
 * collecting those that implement IPendingInput before any of them is called.
 */
#include "widgets/FocusedInput.h"

#include "qel/controls/PendingInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPointer>

#include <vector>

bool IsInWindow(const QWidget* widget, const QWidget* window) {
    const QWidget* top = widget->window();
    if (top == window)
        return true;
    // A floating dock is its own top-level window, so its parent leads back to the main one.
    const auto* dock = qobject_cast<const QDockWidget*>(top);
    return dock && dock->parentWidget() && dock->parentWidget()->window() == window;
}

bool SettleFocusedInput(const QWidget* window, ESettleInput how) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !window || !IsInWindow(focus, window))
        return false;
    // Collected first: applying may rebuild a holder's fields.
    std::vector<QPointer<QWidget>> holders;
    for (QWidget* widget = focus; widget; widget = widget->parentWidget())
        if (dynamic_cast<IPendingInput*>(widget))
            holders.emplace_back(widget);
    for (const QPointer<QWidget>& holder : holders) {
        // The pointer is null once settling an earlier holder has deleted this one.
        if (!holder)
            continue;
        auto* input = dynamic_cast<IPendingInput*>(holder.data());
        if (how == ESettleInput::kApply)
            input->ApplyPendingInput();
        else
            input->DropPendingInput();
    }
    // Holders found count, even if nothing was pending in them.
    return !holders.empty();
}

bool IsTypingField(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* box = qobject_cast<const QComboBox*>(widget);
    return box && box->isEditable();
}
