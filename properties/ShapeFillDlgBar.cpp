#include "properties/ShapeFillDlgBar.h"

CShapeFillDlgBarEx::CShapeFillDlgBarEx(QWidget* parent)
    : CAttachedObjDialogBar(parent, kControlId) {}

void CShapeFillDlgBarEx::ApplyToObject(CObjItem*) {}

void CShapeFillDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
}
