/*
 * Edits an element's horizontal and vertical scale as whole percentages, 100 being the outline's
 * natural size. UpdateFromGear measures the outline, and SetNaturalSize derives each edit's limits
 * from it and shows the element's scales. A change runs through deliver to OnScaleChanged, which
 * adjusts the other side when the ratio is kept and applies both scales as one document edit.
 * ApplyToObject instead writes the page's values straight into an object.
 */
#include "properties/SymbolDimensionPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/PropertyMath.h"
#include "model/outline/OutlineGeometry.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QCheckBox>

#include <algorithm>

using namespace PropertyMath;

namespace {

void SetLimits(CQelDigitalEdit* edit, double naturalSize, double scale) {
    const auto range = PercentRange(naturalSize);
    // A side under one pixel keeps the scale it has: there is no size to give it.
    edit->setEnabled(range.has_value());
    if (range)
        edit->SetRange(range->minimum, range->maximum);
    // Set after the range, and for a disabled edit too, so its scale is still shown: 0.5 reads 50.
    edit->SetPos(RoundToInt(scale * 100));
}

} // namespace

CSymbolDimensionPage::CSymbolDimensionPage(QWidget* parent)
    : CDimensionPage(parent, QStringLiteral("Horz Scale:"), QStringLiteral("Vert Scale:")) {}

void CSymbolDimensionPage::UpdateFromGear(CDibObject* drawable, CPathGear* outline) {
    // Comes before the early return, so rotation and ratio are loaded even without an outline or
    // element.
    LoadRotationAndRatio(drawable);
    const CElementBase* element = drawable ? drawable->GetContent() : nullptr;
    if (!outline || !element)
        return;
    QelVecLib::CQelPathStorage path;
    outline->AddToPath(path);
    double bounds[4];
    GetPathBounds(path, bounds);
    // The bounds hold minimum x, minimum y, maximum x, maximum y: 10, 20, 110, 70 give a width of
    // 100 and a height of 50.
    SetNaturalSize(bounds[2] - bounds[0], bounds[3] - bounds[1], element->m_dScaleX,
                   element->m_dScaleY);
}

void CSymbolDimensionPage::SetNaturalSize(double width, double height, double scaleX,
                                          double scaleY) {
    SetLimits(m_pWidthEdit, width, scaleX);
    SetLimits(m_pHeightEdit, height, scaleY);
}

void CSymbolDimensionPage::SetWidthLimits(int minimum, int maximum, int value) {
    m_pWidthEdit->SetRange(minimum, maximum);
    m_pWidthEdit->SetPos(value);
}

void CSymbolDimensionPage::SetHeightLimits(int minimum, int maximum, int value) {
    m_pHeightEdit->SetRange(minimum, maximum);
    m_pHeightEdit->SetPos(value);
}

void CSymbolDimensionPage::Reset() {
    m_pKeepRatio->setChecked(true);
    m_pWidthEdit->SetPos(100);
    m_pHeightEdit->SetPos(100);
}

void CSymbolDimensionPage::ApplyToObject(CDibObject* drawable) const {
    if (!drawable)
        return;
    drawable->m_nKeepRatio = m_pKeepRatio->isChecked() ? 1 : 0;
    if (CElementBase* element = drawable->GetContent()) {
        element->m_dScaleX = m_pWidthEdit->GetPos() * 0.01;
        element->m_dScaleY = m_pHeightEdit->GetPos() * 0.01;
    }
}

LRESULT CSymbolDimensionPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = int(wParam);
    if (msg != WM_EDIT_VALUE_CHANGED || (id != IDC_WIDTH && id != IDC_HEIGHT))
        return CDimensionPage::deliver(msg, wParam, lParam);
    // The message ends here even during a reload, when it comes from filling the edits and must
    // not change the object.
    if (!CAttachedObjDialogBar::IsReloading())
        OnScaleChanged(id);
    return 0;
}

void CSymbolDimensionPage::OnScaleChanged(int id) {
    CObjItem* item = Item();
    const CElementBase* element = ElementOf(item);
    if (!element)
        return;
    // With the ratio kept, typing 300 for the width asks 300 of the height as well; if the
    // height's range ends at 250, it gets 250 and the two percentages differ.
    CQelDigitalEdit* changed = id == IDC_WIDTH ? m_pWidthEdit : m_pHeightEdit;
    CQelDigitalEdit* other = id == IDC_WIDTH ? m_pHeightEdit : m_pWidthEdit;
    // The outline keeps its proportions: the other percentage follows, within its own range.
    if (m_pKeepRatio->isChecked() && other->isEnabled())
        other->SetPos(std::clamp(changed->GetPos(), other->GetMinimum(), other->GetMaximum()));
    // A disabled side keeps the scale it has.
    auto scale = [](const CQelDigitalEdit* edit, double current) {
        return edit->isEnabled() ? edit->GetPos() * 0.01 : current;
    };
    const double sx = scale(m_pWidthEdit, element->m_dScaleX);
    const double sy = scale(m_pHeightEdit, element->m_dScaleY);
    FinishEdit(EditScale(GetCurrentDoc(), item, sx, sy), [this] { Reload(); });
}
