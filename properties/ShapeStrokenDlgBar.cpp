#include "properties/ShapeStrokenDlgBar.h"

CShapeStrokenDlgBarEx::CShapeStrokenDlgBarEx(QWidget* parent)
    : CAttachedObjDialogBar(parent, kControlId) {}

void CShapeStrokenDlgBarEx::ApplyToObject(CObjItem*) {}

void CShapeStrokenDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
}
