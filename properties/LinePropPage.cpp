/*
 * Maps coordinate edits to the points of a line or curve outline through one table: the edit at
 * index 2 * i holds the x of point i, the one at 2 * i + 1 its y. UpdateFromGear uses the table to
 * go from points to edits, deliver to go from a control id back to a coordinate index for
 * EditPoint. The three page classes share this code and differ in the rows their constructors add,
 * so lookups must cope with edits a page lacks.
 */
#include "properties/LinePropPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/PropertyMath.h"
#include "model/outline/CurvePathGear.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QGridLayout>
#include <QLabel>

#include <span>

using namespace PropertyMath;

namespace {

// The edits in record order of the coordinates: start, end, control, second control.
constexpr int kCoordinateIds[] = {
    CLinePropPage::IDC_START_X,    CLinePropPage::IDC_START_Y,    CLinePropPage::IDC_END_X,
    CLinePropPage::IDC_END_Y,      CLinePropPage::IDC_CONTROL_X,  CLinePropPage::IDC_CONTROL_Y,
    CLinePropPage::IDC_CONTROL2_X, CLinePropPage::IDC_CONTROL2_Y,
};

// The index doubles as the coordinate number given to EditPoint: IDC_END_Y gives 3, the y of point
// 1. An id outside the table gives -1, which deliver rejects.
int CoordinateOf(int id) {
    for (int i = 0; i < int(std::size(kCoordinateIds)); ++i)
        if (kCoordinateIds[i] == id)
            return i;
    return -1;
}

// The outline's points in record order; empty for anything but a line or curve.
std::span<const SDoublePoint> PointsOf(const CPathGear* outline) {
    if (const auto* line = dynamic_cast<const CLinePathGear*>(outline))
        return line->m_points;
    if (const auto* curve = dynamic_cast<const CCurve3PathGear*>(outline))
        return curve->m_points;
    if (const auto* cubic = dynamic_cast<const CCurve4PathGear*>(outline))
        return cubic->m_points;
    return {};
}

} // namespace

CLinePropPage::CLinePropPage(QWidget* parent)
    : COutlinePage(parent), m_pGrid(new QGridLayout(this)) {
    m_pGrid->setContentsMargins(4, 4, 4, 4);
    m_pGrid->setHorizontalSpacing(6);
    m_pGrid->setColumnMinimumWidth(2, 12);
    // Row 8 lies below the rows the pages add (the cubic page ends at row 3) and takes the spare
    // height.
    m_pGrid->setRowStretch(8, 1);
    AddPoint(QStringLiteral("Point-X1:"), IDC_START_X, QStringLiteral("Point-X2:"), IDC_END_X);
    AddPoint(QStringLiteral("Point-Y1:"), IDC_START_Y, QStringLiteral("Point-Y2:"), IDC_END_Y);
}

CCurve3PropPage::CCurve3PropPage(QWidget* parent) : CLinePropPage(parent) {
    AddPoint(QStringLiteral("Control-X1:"), IDC_CONTROL_X, QStringLiteral("Control-Y1:"),
             IDC_CONTROL_Y);
}

CCurve4PropPage::CCurve4PropPage(QWidget* parent) : CCurve3PropPage(parent) {
    AddPoint(QStringLiteral("Control-X2:"), IDC_CONTROL2_X, QStringLiteral("Control-Y2:"),
             IDC_CONTROL2_Y);
}

void CLinePropPage::AddPoint(const QString& leftLabel, int leftId, const QString& rightLabel,
                             int rightId) {
    m_pGrid->addWidget(NewStatic(this, leftLabel), m_nRows, 0);
    m_pGrid->addWidget(NewDigitalEdit(this, leftId, -kMaxPosition, kMaxPosition), m_nRows, 1);
    m_pGrid->addWidget(NewStatic(this, rightLabel), m_nRows, 3);
    m_pGrid->addWidget(NewDigitalEdit(this, rightId, -kMaxPosition, kMaxPosition), m_nRows, 4);
    // The count carries on from base to derived constructors: the line page fills rows 0 and 1, so
    // the first control point lands in row 2 and the second in row 3.
    ++m_nRows;
}

void CLinePropPage::SetRanges() {
    for (int id : kCoordinateIds)
        if (auto* edit = FindControl<CQelDigitalEdit>(this, id))
            edit->SetRange(-kMaxPosition, kMaxPosition);
}

void CLinePropPage::UpdateFromGear(CDibObject*, CPathGear* outline) {
    const std::span<const SDoublePoint> points = PointsOf(outline);
    // For an outline that is no line or curve the span is empty, and the edits stay as they are.
    for (size_t i = 0; i < points.size(); ++i) {
        auto* xEdit = FindControl<CQelDigitalEdit>(this, kCoordinateIds[2 * i]);
        auto* yEdit = FindControl<CQelDigitalEdit>(this, kCoordinateIds[2 * i + 1]);
        if (!xEdit || !yEdit)
            continue; // this page does not show that point
        xEdit->SetPos(RoundToInt(points[i].x));
        yEdit->SetPos(RoundToInt(points[i].y));
    }
}

LRESULT CLinePropPage::deliver(UINT msg, WPARAM wParam, LPARAM) {
    const int coordinate = CoordinateOf(int(wParam));
    auto* edit = FindControl<CQelDigitalEdit>(this, int(wParam));
    if (msg != WM_EDIT_VALUE_CHANGED || coordinate < 0 || !edit ||
        CAttachedObjDialogBar::IsReloading())
        return 0;
    // Held in a local so that the refresh below reads the same item the edit was made on.
    CObjItem* item = g_pCurrentObjItem;
    FinishEdit(EditPoint(GetCurrentDoc(), item, coordinate, edit->GetPos()), [this, item] {
        if (item && item->GetObject() && item->GetObject()->GetContent())
            UpdateFromGear(item->GetObject(), item->GetObject()->GetContent()->GetPathGear());
    });
    return 0;
}
