/*
 * Supplies the do-nothing defaults that bars override, and the load counter they share.
 */
#include "properties/AttachedObjDialogBar.h"

// A count, not a flag, so that nested guards end the loading state only with the outermost.
int CAttachedObjDialogBar::s_nReloading = 0;

CAttachedObjDialogBar::CAttachedObjDialogBar(QWidget* parent, int id) : QWidget(parent), m_nID(id) {
    setObjectName(QString::number(id));
}

void CAttachedObjDialogBar::UpdateFromObject(CObjItem*) {}

LRESULT CAttachedObjDialogBar::deliver(UINT, WPARAM, LPARAM) {
    return 0;
}

void EnableChildWindows(QWidget* window, BOOL enable) {
    if (!window)
        return;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
            widget->setEnabled(enable != FALSE);
    }
}
