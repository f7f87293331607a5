/*
 * Keeps the shape list and the edited object in step in both directions. Loading an object selects
 * its outline's type in the list; a pick in the list arrives as a message and becomes an edit in
 * the current document. Picks that arrive while an object is being loaded are dropped, so that
 * showing a shape does not edit it.
 */
#include "properties/FixedShapeGeneralPropertiesBar.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "properties/CurrentObjItem.h"
#include "widgets/TabShapeListCtrl.h"

namespace {
// The shape list's tabs of preset shapes and symbols.
constexpr QSize kShapeListSize(250, 150);
} // namespace

CFixedShapeGeneralPropertiesBar::CFixedShapeGeneralPropertiesBar(QWidget* parent)
    : CGeneralObjPropertiesBar(parent, kControlId) {
    m_pShapeList = new CTabShapeListCtrl(this, IDC_SHAPE_LIST);
    m_pShapeList->setFixedSize(kShapeListSize);
    AddMiddleWidget(m_pShapeList);
}

void CFixedShapeGeneralPropertiesBar::UpdateFromObject(CObjItem* item) {
    const CReloadGuard guard;
    CGeneralObjPropertiesBar::UpdateFromObject(item);
    const CDibObject* drawable = item ? item->GetObject() : nullptr;
    const CElementBase* element = drawable ? drawable->GetContent() : nullptr;
    // Without an item, object, element or outline the list keeps its earlier selection.
    if (const CPathGear* outline = element ? element->GetPathGear() : nullptr)
        m_pShapeList->SelectItem(outline->GetType());
    SwitchPage(item);
}

LRESULT CFixedShapeGeneralPropertiesBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PRESET_SHAPE_PICKED)
        return IsReloading() ? 0 : ChangeShapeStyle(int(lParam));
    return CGeneralObjPropertiesBar::deliver(msg, wParam, lParam);
}

BOOL CFixedShapeGeneralPropertiesBar::ChangeShapeStyle(int typeId) {
    // Any outcome but kApplied gives FALSE.
    return ::ChangeShapeStyle(GetCurrentDoc(), GetEditedItem(), typeId) == EEditOutcome::kApplied;
}
