/*
 * Shows which preset shape the background's outline is and how round its corners are, and sends
 * shape picks and roundness edits to the document. UpdateFromObject reads the outline anew after a
 * pick, and is handed to FinishEdit as the reload step of a roundness edit, so the controls can
 * return to what the object holds. OutlineOf is the shared path from an item to its outline, and
 * gives null for anything but a shape element.
 */
#include "properties/ObjShapeDlgBar.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ShapeElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/PropertyMath.h"
#include "model/outline/RoundShapes.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelDigitalEdit.h"
#include "widgets/ListPresetedItemsWnd.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// 15 cells of 105 x 36 pixels, five to a row.
constexpr QSize kGridSize(424, 152);

CPathGear* OutlineOf(CObjItem* item) {
    CDibObject* drawable = item ? item->GetObject() : nullptr;
    auto* element = drawable ? dynamic_cast<CShapeElement*>(drawable->GetContent()) : nullptr;
    return element ? element->GetPathGear() : nullptr;
}
} // namespace

CObjShapeDlgBar::CObjShapeDlgBar(QWidget* parent)
    : CAttachedObjDialogBar(parent, kControlId), m_pGrid(nullptr), m_pRoundnessEdit(nullptr),
      m_pRoundnessLabel(nullptr), m_pRangeLabel(nullptr) {
    QGroupBox* shape = NewGroup(this, QStringLiteral("Shape"));
    auto* shapeLayout = new QVBoxLayout(shape);
    m_pGrid = new CListPresetedBkgndShapesWnd(IDC_SHAPES_GRID, shape);
    m_pGrid->setFixedSize(kGridSize);
    shapeLayout->addWidget(m_pGrid);

    QGroupBox* border = NewGroup(this, QStringLiteral("Border"));
    m_pRoundnessLabel = NewStatic(border, QStringLiteral("Roundness:"), IDC_ROUNDNESS_LABEL);
    m_pRoundnessEdit = NewDigitalEdit(border, IDC_ROUNDNESS, 0, 50);
    // Until another number is loaded or typed, this is the roundness ChangeBackgroundShape passes
    // on with a picked shape.
    m_pRoundnessEdit->SetPos(kDefaultRoundness);
    m_pRangeLabel = NewStatic(border, QStringLiteral("(0--50)"), IDC_ROUNDNESS_RANGE);
    auto* borderGrid = new QGridLayout(border);
    borderGrid->addWidget(m_pRoundnessLabel, 0, 0);
    borderGrid->addWidget(m_pRoundnessEdit, 0, 1);
    borderGrid->addWidget(m_pRangeLabel, 0, 2);
    borderGrid->setRowStretch(1, 1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(shape, 0, Qt::AlignTop);
    row->addWidget(border, 0, Qt::AlignTop);
    row->addStretch(1);
}

void CObjShapeDlgBar::EnableRoundness(BOOL enable) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pRoundnessEdit, m_pRoundnessLabel, m_pRangeLabel})
        control->setEnabled(enable != FALSE);
}

void CObjShapeDlgBar::UpdateFromObject(CObjItem* item) {
    const CReloadGuard guard;
    const CPathGear* outline = OutlineOf(item);
    // The cell of the outline's kind (none for an outline that is no preset shape).
    m_pGrid->SetSelected(outline && outline->GetType() >= 0 &&
                                 outline->GetType() < m_pGrid->GetCount()
                             ? outline->GetType()
                             : -1);
    // A Qt scroll area paints its contents in the viewport, so the repaint is asked of the
    // viewport and not of the grid itself.
    m_pGrid->viewport()->update();
    const auto* round = dynamic_cast<const CRoundRectPathGear*>(outline);
    // Rounded down: 20.7 shows as 20. For other outlines the edit is disabled but keeps its
    // number, which still goes along with the next shape picked.
    if (round)
        m_pRoundnessEdit->SetPos(PropertyMath::FloorToInt(round->m_dRoundness));
    EnableRoundness(round != nullptr);
}

LRESULT CObjShapeDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsReloading())
        return 0;
    if (msg == WM_PRESET_SHAPE_PICKED && int(wParam) == IDC_SHAPES_GRID)
        return ChangeBackgroundShape(int(lParam));
    if (msg == WM_EDIT_VALUE_CHANGED && int(wParam) == IDC_ROUNDNESS) {
        // The same item serves the edit and the reload, even if the edited item changes in
        // between.
        CObjItem* item = GetEditedItem();
        FinishEdit(EditRoundness(GetCurrentDoc(), item, m_pRoundnessEdit->GetPos()),
                   [this, item] { UpdateFromObject(item); });
    }
    return 0;
}

BOOL CObjShapeDlgBar::ChangeBackgroundShape(int kind) {
    CObjItem* item = GetEditedItem();
    // The leading :: picks the free function; inside the class the plain name would find this
    // member.
    const EEditOutcome outcome =
        ::ChangeBackgroundShape(GetCurrentDoc(), item, kind, m_pRoundnessEdit->GetPos());
    // The roundness controls follow the outline the background has now.
    UpdateFromObject(item);
    // The grid has been reloaded by now whatever the outcome, so after a pick that was not applied
    // it marks the present outline's cell again.
    return outcome == EEditOutcome::kApplied;
}
