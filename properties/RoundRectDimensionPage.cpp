/*
 * Adds a roundness field to the size page and turns its changes into document edits. Loading goes
 * from the outline to the field; a change message goes from the field through EditRoundness, and
 * other messages go to CDimensionPage.
 */
#include "properties/RoundRectDimensionPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/object/PropertyMath.h"
#include "model/outline/RoundShapes.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelDigitalEdit.h"

CRoundRectDimensionPage::CRoundRectDimensionPage(QWidget* parent)
    : CDimensionPage(parent), m_pRoundEdit(NewDigitalEdit(this, IDC_ROUND, 0, 50)) {
    AddField(QStringLiteral("Round:"), m_pRoundEdit);
}

void CRoundRectDimensionPage::SetRanges() {
    CDimensionPage::SetRanges();
    m_pRoundEdit->SetRange(0, 50);
}

void CRoundRectDimensionPage::UpdateFromGear(CDibObject* drawable, CPathGear* outline) {
    CDimensionPage::UpdateFromGear(drawable, outline);
    // With a null outline or one of another kind the cast gives null and the field keeps its
    // number.
    if (const auto* round = dynamic_cast<const CRoundShapePathGear*>(outline))
        m_pRoundEdit->SetPos(PropertyMath::FloorToInt(round->m_dRoundness));
}

LRESULT CRoundRectDimensionPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_EDIT_VALUE_CHANGED || int(wParam) != IDC_ROUND)
        return CDimensionPage::deliver(msg, wParam, lParam);
    // Changes reported during a reload are dropped, so that loading a value does not become an
    // edit.
    if (CAttachedObjDialogBar::IsReloading())
        return 0;
    // The background's round rectangle is edited here too when no object is chosen.
    CObjItem* item = GetEditedItem();
    FinishEdit(EditRoundness(GetCurrentDoc(), item, m_pRoundEdit->GetPos()), [this, item] {
        if (item == g_pCurrentObjItem)
            Reload();
    });
    return 0;
}
