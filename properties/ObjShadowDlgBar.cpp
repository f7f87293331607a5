#include "properties/ObjShadowDlgBar.h"

CObjShadowDlgBarEx::CObjShadowDlgBarEx(QWidget* parent)
    : CAttachedObjDialogBar(parent, kControlId) {}

void CObjShadowDlgBarEx::ApplyToObject(CObjItem*) {}

void CObjShadowDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
}
