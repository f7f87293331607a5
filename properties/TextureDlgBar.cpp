#include "properties/TextureDlgBar.h"

CTextureDlgBarEx::CTextureDlgBarEx(QWidget* parent) : CAttachedObjDialogBar(parent, kControlId) {}

void CTextureDlgBarEx::ApplyToObject(CObjItem*) {}

void CTextureDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
}
