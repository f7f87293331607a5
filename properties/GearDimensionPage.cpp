/*
 * Adds four slider fields for the gear shape to the size page and carries values both ways between
 * them and the outline. An update runs from the outline to the fields after the base page has
 * filled its own. An edit comes in as a message holding the control id, is read back from the
 * field, and goes to the edit function for that value together with the current document and item.
 */
#include "properties/GearDimensionPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/object/PropertyMath.h"
#include "model/outline/RadialShapes.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelSliderEdit.h"

CGearDimensionPage::CGearDimensionPage(QWidget* parent)
    : CDimensionPage(parent), m_pInnerSizeEdit(NewSliderEdit(this, IDC_INNER_SIZE, 0, 100)),
      m_pSidesEdit(NewSliderEdit(this, IDC_SIDES, 3, 100)),
      m_pHoleSizeEdit(NewSliderEdit(this, IDC_HOLE_SIZE, 0, 100)),
      m_pHoleSidesEdit(NewSliderEdit(this, IDC_HOLE_SIDES, 3, 100)) {
    AddField(QStringLiteral("Inner Size:"), m_pInnerSizeEdit);
    AddField(QStringLiteral("Sides:"), m_pSidesEdit);
    AddField(QStringLiteral("Hole Size:"), m_pHoleSizeEdit);
    AddField(QStringLiteral("Hole Sides:"), m_pHoleSidesEdit);
}

// The same limits as in the constructor; change both places together.
void CGearDimensionPage::SetRanges() {
    CDimensionPage::SetRanges();
    m_pInnerSizeEdit->SetRange(0, 100);
    m_pSidesEdit->SetRange(3, 100);
    m_pHoleSizeEdit->SetRange(0, 100);
    m_pHoleSidesEdit->SetRange(3, 100);
}

void CGearDimensionPage::UpdateFromGear(CDibObject* drawable, CPathGear* outline) {
    CDimensionPage::UpdateFromGear(drawable, outline);
    // An outline of another type leaves the four fields as they were.
    if (const auto* gear = dynamic_cast<const CGearPathGear*>(outline)) {
        m_pInnerSizeEdit->SetPos(PropertyMath::WholePercent(gear->m_dInnerSize));
        m_pSidesEdit->SetPos(gear->m_nSides);
        m_pHoleSizeEdit->SetPos(PropertyMath::WholePercent(gear->m_dHoleSize));
        m_pHoleSidesEdit->SetPos(gear->m_nHoleSides);
    }
}

LRESULT CGearDimensionPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = int(wParam);
    // Other messages, and the ids of other controls, pass on to the base page.
    if (msg != WM_EDIT_VALUE_CHANGED ||
        (id != IDC_INNER_SIZE && id != IDC_SIDES && id != IDC_HOLE_SIZE && id != IDC_HOLE_SIDES))
        return CDimensionPage::deliver(msg, wParam, lParam);
    // A change that arrives during a reload comes from loading the fields, so it must not become
    // an edit.
    if (CAttachedObjDialogBar::IsReloading())
        return 0;
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = Item();
    EEditOutcome outcome = EEditOutcome::kUnchanged;
    switch (id) {
    case IDC_INNER_SIZE:
        outcome = EditInnerSize(doc, item, m_pInnerSizeEdit->GetPos());
        break;
    case IDC_SIDES:
        outcome = EditSides(doc, item, m_pSidesEdit->GetPos());
        break;
    case IDC_HOLE_SIZE:
        outcome = EditHoleSize(doc, item, m_pHoleSizeEdit->GetPos());
        break;
    // The test above lets four ids through, so this is the hole sides.
    default:
        outcome = EditHoleSides(doc, item, m_pHoleSidesEdit->GetPos());
        break;
    }
    FinishEdit(outcome, [this] { Reload(); });
    return 0;
}
