/*
 * Shows the size, rotation and ratio setting of the selected object and turns changed values into
 * document edits. Loading runs through UpdateFromGear; a changed value arrives in deliver, which
 * passes it to OnSizeChanged or ApplyRotation. Both read the edits, call the document's edit
 * function and let FinishEdit reload the page when the edit is refused. Changes that arrive while
 * the bars are reloading are dropped, so loading an object does not edit it.
 */
#include "properties/DimensionPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/PropertyMath.h"
#include "model/outline/ShapePathGear.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using namespace PropertyMath;

CDimensionPage::CDimensionPage(QWidget* parent)
    : CDimensionPage(parent, QStringLiteral("Width:"), QStringLiteral("Height:")) {}

CDimensionPage::CDimensionPage(QWidget* parent, const QString& widthLabel,
                               const QString& heightLabel)
    : COutlinePage(parent), m_pWidthEdit(NewDigitalEdit(this, IDC_WIDTH, kMinSide, kMaxSide)),
      m_pHeightEdit(NewDigitalEdit(this, IDC_HEIGHT, kMinSide, kMaxSide)),
      m_pRotateEdit(NewDigitalEdit(this, IDC_ROTATE, 0, 359)),
      m_pKeepRatio(NewCheckBox(this, QStringLiteral("Keep Ratio"), IDC_KEEP_RATIO)),
      m_pRotateLabel(NewStatic(this, QStringLiteral("Rotate:"))), m_pGrid(new QGridLayout(this)) {
    m_pGrid->setContentsMargins(4, 4, 4, 4);
    m_pGrid->setHorizontalSpacing(6);
    // Columns 2 and 5 stay empty as gaps: the sizes use columns 0 and 1, the rotation 3 and 4, and
    // controls from AddField 6 and 7.
    m_pGrid->setColumnMinimumWidth(2, 12);
    m_pGrid->setColumnMinimumWidth(5, 12);
    m_pGrid->addWidget(NewStatic(this, widthLabel), 0, 0);
    m_pGrid->addWidget(m_pWidthEdit, 0, 1);
    m_pGrid->addWidget(NewStatic(this, heightLabel), 1, 0);
    m_pGrid->addWidget(m_pHeightEdit, 1, 1);
    m_pGrid->addWidget(m_pKeepRatio, 2, 0, 1, 2);
    m_pGrid->addWidget(m_pRotateLabel, 0, 3);
    m_pGrid->addWidget(m_pRotateEdit, 0, 4);
    // Row 4 takes the spare height and keeps the rows above it together at the top. AddField
    // counts from row 0, so a fifth field would land in this row.
    m_pGrid->setRowStretch(4, 1);
    // The clicked signal comes from the user, not from setChecked, so loading the check does not
    // write it back to the object.
    connect(m_pKeepRatio, &QCheckBox::clicked, this, &CDimensionPage::OnKeepRatioClicked);
}

void CDimensionPage::AddField(const QString& label, QWidget* control) {
    m_pGrid->addWidget(NewStatic(this, label), m_nFieldRows, 6);
    m_pGrid->addWidget(control, m_nFieldRows, 7);
    ++m_nFieldRows;
}

void CDimensionPage::SetRanges() {
    m_pWidthEdit->SetRange(kMinSide, kMaxSide);
    m_pHeightEdit->SetRange(kMinSide, kMaxSide);
    m_pRotateEdit->SetRange(0, 359);
}

// Without content the rotate edit keeps its value, while the ratio check is still loaded from the
// drawable.
void CDimensionPage::LoadRotationAndRatio(CDibObject* drawable) {
    if (!drawable)
        return;
    m_pKeepRatio->setChecked(drawable->m_nKeepRatio != 0);
    if (const CElementBase* element = drawable->GetContent())
        m_pRotateEdit->SetPos(ShownRotation(element->m_dRotation));
}

// With an outline that is no CShapePathGear the two size edits keep what they show; rotation and
// ratio load all the same.
void CDimensionPage::UpdateFromGear(CDibObject* drawable, CPathGear* outline) {
    if (const auto* shape = dynamic_cast<const CShapePathGear*>(outline)) {
        m_pWidthEdit->SetPos(FloorToInt(shape->m_dWidth));
        m_pHeightEdit->SetPos(FloorToInt(shape->m_dHeight));
    }
    LoadRotationAndRatio(drawable);
}

// Null while the background is edited, so the edits made here do nothing then.
CObjItem* CDimensionPage::Item() {
    return g_pCurrentObjItem;
}

// Null when a link of the chain is missing. A result that is not null therefore proves that the
// item and its object exist, and callers dereference them on that ground.
CElementBase* CDimensionPage::ElementOf(CObjItem* item) {
    CDibObject* object = item ? item->GetObject() : nullptr;
    return object ? object->GetContent() : nullptr;
}

void CDimensionPage::Reload() {
    CObjItem* item = Item();
    CElementBase* element = ElementOf(item);
    if (element)
        UpdateFromGear(item->GetObject(), element->GetPathGear());
}

LRESULT CDimensionPage::deliver(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_EDIT_VALUE_CHANGED || CAttachedObjDialogBar::IsReloading())
        return 0;
    switch (int(wParam)) {
    case IDC_ROTATE:
        ApplyRotation();
        break;
    case IDC_WIDTH:
    case IDC_HEIGHT:
        OnSizeChanged(int(wParam));
        break;
    default:
        break;
    }
    return 0;
}

// The id names the side that was changed, which leads when the ratio is kept. The outline still
// has its size from before this edit, so the proportion comes from it: with an outline of 200 by
// 100 and a width of 300 typed, the height becomes 150.
void CDimensionPage::OnSizeChanged(int id) {
    CObjItem* item = Item();
    CElementBase* element = ElementOf(item);
    if (!element || item->GetObject()->m_nKind != CDibObject::kShape)
        return;
    const auto* outline = dynamic_cast<const CShapePathGear*>(element->GetPathGear());
    if (!outline)
        return;
    int w = m_pWidthEdit->GetPos();
    int h = m_pHeightEdit->GetPos();
    if (m_pKeepRatio->isChecked()) {
        // A side under one pixel has no proportion: the other edit stays as it is.
        if (id == IDC_WIDTH) {
            if (auto side =
                    KeepRatioSide(w, outline->m_dWidth, outline->m_dHeight, kMinSide, kMaxSide)) {
                h = *side;
                // The derived side is shown here and passed on below together with the typed one,
                // so both change in a single edit.
                m_pHeightEdit->SetPos(h);
            }
        } else if (auto side = KeepRatioSide(h, outline->m_dHeight, outline->m_dWidth, kMinSide,
                                             kMaxSide)) {
            w = *side;
            m_pWidthEdit->SetPos(w);
        }
    }
    FinishEdit(EditShapeSize(GetCurrentDoc(), item, w, h), [this] { Reload(); });
}

// Unlike the size, the rotation asks for no particular object kind or outline: content is enough.
void CDimensionPage::ApplyRotation() {
    CObjItem* item = Item();
    if (!ElementOf(item))
        return;
    FinishEdit(EditRotation(GetCurrentDoc(), item, m_pRotateEdit->GetPos()), [this] { Reload(); });
}

void CDimensionPage::OnKeepRatioClicked() {
    // A view setting of the object: no undo step, the document stays unmodified.
    CObjItem* item = Item();
    if (item && item->GetObject() && !CAttachedObjDialogBar::IsReloading())
        item->GetObject()->m_nKeepRatio = m_pKeepRatio->isChecked() ? 1 : 0;
}
