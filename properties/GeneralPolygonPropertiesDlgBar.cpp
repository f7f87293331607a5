/*
 * Loads the common controls and then the outline's page, and adds a locked state for when no item
 * is given. In the Ex bar, UpdateFromObject with null resets and locks; with an item it unlocks
 * first and then loads. Reset, ApplyToObject and SetNaturalSize reach the page by a cast to
 * CSymbolDimensionPage, so with another page, or none, they skip that part.
 */
#include "properties/GeneralPolygonPropertiesDlgBar.h"

#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "properties/SymbolDimensionPage.h"
#include "qel/controls/QelSliderEdit.h"

#include <QLineEdit>

CGeneralPolygonPropertiesDlgBar::CGeneralPolygonPropertiesDlgBar(QWidget* parent)
    : CGeneralObjPropertiesBar(parent, kControlId) {}

void CGeneralPolygonPropertiesDlgBar::UpdateFromObject(CObjItem* item) {
    // The base call's own guard ends when it returns; this one also covers the page switch.
    const CReloadGuard guard;
    CGeneralObjPropertiesBar::UpdateFromObject(item);
    SwitchPage(item);
}

CGeneralPolygonPropertiesDlgBarEx::CGeneralPolygonPropertiesDlgBarEx(QWidget* parent)
    : CGeneralPolygonPropertiesDlgBar(parent) {
    // No page exists yet, so this clears just the common controls.
    Reset();
}

void CGeneralPolygonPropertiesDlgBarEx::UpdateFromObject(CObjItem* item) {
    if (!item) {
        Reset();
        SetLocked(true);
        return;
    }
    if (m_nLocked)
        SetLocked(false);
    CGeneralPolygonPropertiesDlgBar::UpdateFromObject(item);
}

void CGeneralPolygonPropertiesDlgBarEx::SetLocked(bool locked) {
    m_nLocked = locked ? 1 : 0;
    EnableControls(locked ? FALSE : TRUE);
}

void CGeneralPolygonPropertiesDlgBarEx::Reset() {
    const CReloadGuard guard;
    GetNameEdit()->clear();
    GetTransparencyEdit()->SetPos(0);
    GetXEdit()->SetPos(0);
    GetYEdit()->SetPos(0);
    if (auto* page = dynamic_cast<CSymbolDimensionPage*>(m_pCurrentPage))
        page->Reset();
}

void CGeneralPolygonPropertiesDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
    // The page sits inside the Dimension group and not directly in the bar, so it gets its own
    // call.
    EnableChildWindows(m_pCurrentPage, enable);
}

void CGeneralPolygonPropertiesDlgBarEx::ApplyToObject(CObjItem* item) const {
    if (!item)
        return;
    // The values go straight into the item, not through the edit functions that the handlers call.
    CDibObject* drawable = item->GetObject();
    if (drawable)
        drawable->m_strName = GetNameEdit()->text().toStdString();
    item->m_nTransparency = GetTransparencyEdit()->GetPos();
    item->m_nX = GetXEdit()->GetPos();
    item->m_nY = GetYEdit()->GetPos();
    if (auto* page = dynamic_cast<const CSymbolDimensionPage*>(m_pCurrentPage))
        page->ApplyToObject(drawable);
}

void CGeneralPolygonPropertiesDlgBarEx::SetNaturalSize(double width, double height, double scaleX,
                                                       double scaleY) {
    if (auto* page = dynamic_cast<CSymbolDimensionPage*>(m_pCurrentPage))
        page->SetNaturalSize(width, height, scaleX, scaleY);
}
