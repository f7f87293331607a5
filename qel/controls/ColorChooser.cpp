/*
 * Asks for a colour through the one hook shared by the whole program when it is set, otherwise
 * through Qt's dialog, whose cancelling leaves the caller's colour unchanged.
 */
#include "qel/controls/ColorChooser.h"

#include "qel/controls/ColorRef.h"

#include <QColorDialog>

namespace {

ColorChooserHook& Hook() {
    static ColorChooserHook hook;
    return hook;
}

} // namespace

void SetColorChooserHook(ColorChooserHook hook) {
    Hook() = std::move(hook);
}

bool ChooseColor(QWidget* parent, COLORREF& color) {
    if (Hook())
        return Hook()(parent, color);
    const QColor chosen = QColorDialog::getColor(ColorFromRef(color), parent);
    if (!chosen.isValid())
        return false;
    color = RefFromColor(chosen);
    return true;
}
