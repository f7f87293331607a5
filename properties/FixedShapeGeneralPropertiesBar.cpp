#include "properties/FixedShapeGeneralPropertiesBar.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "properties/CurrentObjItem.h"
#include "properties/GallerySlot.h"

namespace {
// The shape list's tabs of preset shapes and symbols.
constexpr QSize kShapeListSize(250, 150);
} // namespace

CFixedShapeGeneralPropertiesBar::CFixedShapeGeneralPropertiesBar(QWidget* parent)
    : CGeneralObjPropertiesBar(parent, kControlId) {
    AddMiddleWidget(new CGallerySlot(this, IDC_SHAPE_LIST, kShapeListSize));
}

void CFixedShapeGeneralPropertiesBar::UpdateFromObject(CObjItem* item) {
    const CReloadGuard guard;
    CGeneralObjPropertiesBar::UpdateFromObject(item);
    SwitchPage(item);
}

LRESULT CFixedShapeGeneralPropertiesBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PRESET_SHAPE_PICKED)
        return IsReloading() ? 0 : ChangeShapeStyle(int(lParam));
    return CGeneralObjPropertiesBar::deliver(msg, wParam, lParam);
}

BOOL CFixedShapeGeneralPropertiesBar::ChangeShapeStyle(int typeId) {
    return ::ChangeShapeStyle(GetCurrentDoc(), GetEditedItem(), typeId) == EEditOutcome::kApplied;
}
