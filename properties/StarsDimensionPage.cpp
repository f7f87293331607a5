/*
 * Shows the inner size, sides and angle of a radial outline and turns changes to them into
 * document edits. UpdateFromGear fills the fields from the outline. When one of these fields
 * changes, deliver calls the matching edit function and passes its outcome to FinishEdit with
 * Reload as the callback. Other messages go to the base page.
 */
#include "properties/StarsDimensionPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/object/PropertyMath.h"
#include "model/outline/RadialShapes.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelSliderEdit.h"

CStarsDimensionPage::CStarsDimensionPage(QWidget* parent)
    : CDimensionPage(parent), m_pInnerSizeEdit(NewSliderEdit(this, IDC_INNER_SIZE, 0, 100)),
      m_pSidesEdit(NewSliderEdit(this, IDC_SIDES, 3, 100)),
      m_pAngleEdit(NewSliderEdit(this, IDC_ANGLE, 0, 359)) {
    AddField(QStringLiteral("Inner Size:"), m_pInnerSizeEdit);
    AddField(QStringLiteral("Sides:"), m_pSidesEdit);
    AddField(QStringLiteral("Angle:"), m_pAngleEdit);
}

// The limits repeat those of the constructor, so a change must be made in both places.
void CStarsDimensionPage::SetRanges() {
    CDimensionPage::SetRanges();
    m_pInnerSizeEdit->SetRange(0, 100);
    m_pSidesEdit->SetRange(3, 100);
    m_pAngleEdit->SetRange(0, 359);
}

void CStarsDimensionPage::UpdateFromGear(CDibObject* drawable, CPathGear* outline) {
    CDimensionPage::UpdateFromGear(drawable, outline);
    if (const auto* star = dynamic_cast<const CRadialShapePathGear*>(outline)) {
        // The outline holds a fraction and the field a percentage: 0.382 becomes 38.2 and shows as
        // 38.
        m_pInnerSizeEdit->SetPos(PropertyMath::RoundToInt(star->m_dInnerSize * 100));
        m_pSidesEdit->SetPos(star->m_nSides);
        m_pAngleEdit->SetPos(star->m_nAngle);
    }
}

LRESULT CStarsDimensionPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = int(wParam);
    if (msg != WM_EDIT_VALUE_CHANGED ||
        (id != IDC_INNER_SIZE && id != IDC_SIDES && id != IDC_ANGLE))
        return CDimensionPage::deliver(msg, wParam, lParam);
    // Filling the fields during a reload must not count as user input, or it would be written back
    // to the object.
    if (CAttachedObjDialogBar::IsReloading())
        return 0;
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = Item();
    EEditOutcome outcome = EEditOutcome::kUnchanged;
    if (id == IDC_INNER_SIZE)
        outcome = EditInnerSize(doc, item, m_pInnerSizeEdit->GetPos());
    else if (id == IDC_SIDES)
        outcome = EditSides(doc, item, m_pSidesEdit->GetPos());
    else
        outcome = EditStarAngle(doc, item, m_pAngleEdit->GetPos());
    FinishEdit(outcome, [this] { Reload(); });
    return 0;
}
