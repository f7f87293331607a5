#include "properties/EditTextDlgBar.h"

CEditTextDlgBar::CEditTextDlgBar(QWidget* parent) : CAttachedObjDialogBar(parent, kControlId) {}

void CEditTextDlgBar::ApplyToObject(CObjItem*) {}
