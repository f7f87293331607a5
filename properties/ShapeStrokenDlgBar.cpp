/*
 * Puts a stroke width row above the inherited paint pages and turns width changes into undoable
 * commands. The width message is handled here and the paint messages go on to the fill bar's
 * deliver. A load sets the range from the filled flag before the width itself. A change is
 * clamped, compared with the present width, checked against the limits and then applied to the
 * chosen object or to the banner background; the edit then shows the element's width again.
 */
#include "properties/ShapeStrokenDlgBar.h"

#include "properties/CurrentObjItem.h"

#include "model/commands/PaintCmds.h"
#include "model/commands/PropertyEdit.h"
#include "model/commands/PropertyLimits.h"
#include "model/document/VantoraDoc.h"
#include "properties/SolidFilledWnd.h"
#include "properties/TabFilledCtrl.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kWidthId = 1180;
const char* const kFilledRange = "(Range from 0 to 100. 0 means no stroke.)";
const char* const kUnfilledRange = "(Range from 1 to 100.)";

} // namespace

CShapeStrokenDlgBar::CShapeStrokenDlgBar(QWidget* parent) : CShapeFillDlgBar(parent, 1) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Stroke Width:"), this);
    m_pWidth = new CQelSliderEdit(this, kWidthId);
    m_pWidth->SetRange(0, 100);
    m_pWidth->setFixedWidth(72);
    m_pRange = new QLabel(QString::fromLatin1(kFilledRange), this);
    m_pRange->setProperty("ctrlId", 1033);
    row->addWidget(label);
    row->addWidget(m_pWidth);
    row->addWidget(m_pRange);
    row->addStretch(1);
    // The base constructor has already added the tabs and the stretch, so the row is inserted at
    // index 0 to stand above them.
    m_pLayout->insertLayout(0, row);
}

void CShapeStrokenDlgBar::UpdateFromObject(CObjItem* item) {
    LoadFromItem(item);
    LoadWidth(item);
}

void CShapeStrokenDlgBar::LoadWidth(CObjItem* item) {
    // The range is set before the position: a filled shape of width 0 must not meet the 1..100
    // range left by an unfilled one.
    UpdateWidthState();
    if (const CShapeElement* element = ShapeOf(item))
        m_pWidth->SetPos(static_cast<int>(element->m_dStrokeWidth));
}

void CShapeStrokenDlgBar::UpdateWidthState() {
    const bool locked = IsLocked();
    m_pWidth->setEnabled(!locked);
    m_pRange->setEnabled(!locked);
    const CShapeElement* element = ShapeOf(GetEditedItem());
    if (!element)
        return;
    const bool filled = element->m_bFilled != 0;
    m_pWidth->SetRange(filled ? 0 : 1, 100);
    const QString text = QString::fromLatin1(filled ? kFilledRange : kUnfilledRange);
    // The text is set only when it differs, which spares the label a needless layout.
    if (m_pRange->text() != text)
        m_pRange->setText(text);
}

LRESULT CShapeStrokenDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_EDIT_VALUE_CHANGED)
        return CShapeFillDlgBar::deliver(msg, wParam, lParam);
    // A width message ends here even when it is ignored; the base class never sees it.
    if (!IsLocked() && !IsReloading() && wParam == kWidthId)
        OnBorderWidth(static_cast<int>(lParam));
    return 0;
}

void CShapeStrokenDlgBar::OnBorderWidth(int width) {
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = GetEditedItem();
    CShapeElement* element = ShapeOf(item);
    if (!doc || !element)
        return;
    // The limits are applied again whatever the edit sent: 0 on an unfilled shape becomes 1, and
    // 250 becomes 100.
    const double w = std::clamp(width, element->m_bFilled ? 0 : 1, 100);
    if (SameValue(element->m_dStrokeWidth, w))
        return;
    // A wider stroke grows the render: asked against the document's limits first.
    if (g_pCurrentObjItem) {
        if (CanTakeValue<CModifyBorderWidthCmd>(doc, item, w))
            EditProperty<CModifyBorderWidthCmd>(doc, item, w);
    } else if (CModifyBannerBorderWidthCmd::Applies(*item)) {
        // With no current object the edited item can be the background. Fit works out the border
        // from the width and the canvas size, so one command carries the whole change.
        const SBannerBorder border =
            CModifyBannerBorderWidthCmd::Fit(w, doc->m_nWidth, doc->m_nHeight);
        if (CanTakeValue<CModifyBannerBorderWidthCmd>(doc, item, border))
            EditProperty<CModifyBannerBorderWidthCmd>(doc, item, border);
    }
    // The edit shows the width the element has now (unchanged when the render refused it).
    m_pWidth->SetPos(static_cast<int>(element->m_dStrokeWidth));
}

CShapeStrokenDlgBarEx::CShapeStrokenDlgBarEx(QWidget* parent) : CShapeStrokenDlgBar(parent) {
    m_pTabs->m_nWhichPaint = 1;
}

void CShapeStrokenDlgBarEx::UpdateFromObject(CObjItem* item) {
    CObjItem* target = item ? item : GetEditedItem();
    if (!target) {
        m_pWidth->SetPos(0);
        m_pTabs->Reset();
        // The red is set after Reset, so that it is the colour left showing.
        m_pTabs->GetSolidPage()->GetColorButton()->SetColor(RGB(255, 0, 0));
        EnableChildWindows(this, FALSE);
        return;
    }
    // The lock is cleared before the load, because UpdateWidthState would otherwise disable the
    // width edit again.
    m_nLocked = 0;
    EnableChildWindows(this, TRUE);
    m_pTabs->EnablePages(true);
    CShapeStrokenDlgBar::UpdateFromObject(target);
}

void CShapeStrokenDlgBarEx::ApplyToObject(CObjItem* item) {
    m_pTabs->ApplyToPaint(item);
}

void CShapeStrokenDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
    m_pTabs->EnablePages(enable != FALSE);
    // Enabling does not override the lock: while m_nLocked is set, this disables the width edit
    // and its range text again.
    UpdateWidthState();
}
