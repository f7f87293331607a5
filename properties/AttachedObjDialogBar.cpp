#include "properties/AttachedObjDialogBar.h"

#include "model/document/VantoraDoc.h"

CObjItem* g_pCurrentObjItem = nullptr;

CAttachedObjDialogBar::CAttachedObjDialogBar(QWidget* parent) : QWidget(parent) {}

void CAttachedObjDialogBar::UpdateFromObject(CObjItem*) {}

LRESULT CAttachedObjDialogBar::deliver(UINT, WPARAM, LPARAM) {
    return 0;
}

CObjItem* GetPropertyTarget() {
    if (g_pCurrentObjItem)
        return g_pCurrentObjItem;
    CVantoraDoc* doc = GetCurrentDoc();
    return doc ? doc->GetBackgroundItem() : nullptr;
}
