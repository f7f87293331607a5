/*
 * Connects the paint pages to the edited item's paint, in both directions. Loading copies the
 * element's filled flag and paint into the check box and pages; a page's message comes to deliver,
 * which hands it to a handler that issues an undoable command. The handlers act on GetEditedItem,
 * not on the item last loaded, and m_nWhichPaint selects the paint for all of them. The derived
 * bar adds a lock that has to be cleared before a load, because the load sets the check box's
 * enabled state from it.
 */
#include "properties/ShapeFillDlgBar.h"

#include "properties/CurrentObjItem.h"

#include "model/app/VantoraApp.h"
#include "model/commands/PaintCmds.h"
#include "model/commands/PropertyEdit.h"
#include "model/commands/PropertyLimits.h"
#include "model/document/VantoraDoc.h"
#include "properties/BitmapFillWnd.h"
#include "properties/GradientFillWnd.h"
#include "properties/PatternFillWnd.h"
#include "properties/TabFilledCtrl.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// An image report is told from a pattern report by this id alone, so it has to equal the id the
// image page sends.
constexpr int kImagePageId = 1076;
constexpr int kFillBarId = 1077;
constexpr int kStrokeBarId = 1100;

} // namespace

CShapeFillDlgBar::CShapeFillDlgBar(QWidget* parent) : CShapeFillDlgBar(parent, 0) {}

CShapeFillDlgBar::CShapeFillDlgBar(QWidget* parent, int whichPaint)
    : CAttachedObjDialogBar(parent, whichPaint == 0 ? kFillBarId : kStrokeBarId),
      m_nWhichPaint(whichPaint) {
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(8, 6, 8, 6);
    m_pLayout->setSpacing(4);
    if (whichPaint == 0) {
        m_pFill = new QCheckBox(QStringLiteral("Enable Fill Inside"), this);
        m_pFill->setProperty("ctrlId", 1032);
        connect(m_pFill, &QCheckBox::clicked, this, &CShapeFillDlgBar::OnFillClicked);
        m_pLayout->addWidget(m_pFill);
    }
    m_pTabs = new CTabFilledCtrl(this);
    m_pTabs->m_nWhichPaint = whichPaint;
    // The maximum policy keeps the tabs from growing past their size hint; the stretch below takes
    // the spare height.
    m_pTabs->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_pLayout->addWidget(m_pTabs, 0, Qt::AlignLeft);
    m_pLayout->addStretch(1);
}

CShapeElement* CShapeFillDlgBar::ShapeOf(CObjItem* item) {
    return item ? OwnerOf<CShapeElement>(*item) : nullptr;
}

void CShapeFillDlgBar::UpdateFromObject(CObjItem* item) {
    LoadFromItem(item);
}

void CShapeFillDlgBar::LoadFromItem(CObjItem* item) {
    CShapeElement* element = ShapeOf(item);
    // setChecked does not emit clicked, so loading never runs OnFillClicked and makes no command.
    if (m_pFill && element)
        m_pFill->setChecked(element->m_bFilled != 0);
    if (RenderPaint* paint = item ? PaintOf(*item, m_nWhichPaint) : nullptr)
        m_pTabs->LoadFromPaint(*paint);
    UpdateFillCheck();
}

void CShapeFillDlgBar::UpdateFillCheck() {
    if (!m_pFill)
        return;
    const CShapeElement* element = ShapeOf(GetEditedItem());
    // At stroke width 0 the fill is all that shows, so it cannot be switched off here. The stroke
    // bar keeps the other half of this rule: it allows width 0 only while the shape is filled.
    m_pFill->setEnabled(!IsLocked() && element && element->m_dStrokeWidth > 0.0);
}

LRESULT CShapeFillDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages are dropped during a reload, so that values being loaded into the pages are not
    // written back as edits.
    if (IsLocked() || IsReloading())
        return 0;
    switch (msg) {
    case WM_SOLID_COLOR_CHANGED:
        // A COLORREF holds its three components in the low 24 bits; the mask drops whatever lies
        // above them.
        OnSolidColor(static_cast<COLORREF>(lParam & 0xFFFFFF));
        break;
    case WM_FILL_IMAGE_CHANGED:
        OnFillImage(static_cast<int>(wParam), reinterpret_cast<CImageSource*>(lParam));
        break;
    case WM_GRADIENT_CHANGED:
        OnGradient(static_cast<int>(wParam), lParam);
        break;
    default:
        break;
    }
    return 0;
}

// Qt has already flipped the box when clicked arrives, so the box is set from the element
// afterwards even if no command was made.
void CShapeFillDlgBar::OnFillClicked(bool checked) {
    CObjItem* item = GetEditedItem();
    if (!IsLocked() && !IsReloading() && ShapeOf(item))
        EditProperty<CFillShapeCmd>(GetCurrentDoc(), item, BYTE(checked ? 1 : 0));
    // Shows the flag the element has now: a fill the render refused stays as it was.
    if (CShapeElement* element = ShapeOf(item))
        m_pFill->setChecked(element->m_bFilled != 0);
}

void CShapeFillDlgBar::OnSolidColor(COLORREF color) {
    EditProperty<CModifyRenderColorCmd>(GetCurrentDoc(), GetEditedItem(),
                                        {RenderPaint::kSolid, color}, m_nWhichPaint);
}

void CShapeFillDlgBar::OnFillImage(int pageId, CImageSource* source) {
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = GetEditedItem();
    // The paint is fetched before the edit and read again after it, so the commands must change it
    // in place and not replace the object.
    RenderPaint* paint = item ? PaintOf(*item, m_nWhichPaint) : nullptr;
    if (!source || !paint)
        return;
    if (pageId == kImagePageId) {
        const CModifyFilledImageCmd::Value value{RenderPaint::kImage, source};
        if (CanTakeValue<CModifyFilledImageCmd>(doc, item, value, m_nWhichPaint))
            EditProperty<CModifyFilledImageCmd>(doc, item, value, m_nWhichPaint);
        // The page shows what the paint holds now: a picture past the limits is not taken.
        m_pTabs->GetImagePage()->SetImage(paint->GetImage());
        m_pTabs->GetImagePage()->update();
    } else {
        // Any page id other than the image page's is taken as a pattern.
        const CModifyFilledPatternCmd::Value value{RenderPaint::kPattern, source};
        if (CanTakeValue<CModifyFilledPatternCmd>(doc, item, value, m_nWhichPaint))
            EditProperty<CModifyFilledPatternCmd>(doc, item, value, m_nWhichPaint);
        m_pTabs->GetPatternPage()->SetImage(paint->GetPattern());
        m_pTabs->GetPatternPage()->update();
    }
}

void CShapeFillDlgBar::OnGradient(int code, LPARAM value) {
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = GetEditedItem();
    const int which = m_nWhichPaint;
    switch (code) {
    // The value is an index into the application's presets; one out of range is ignored, not
    // clamped, so no other preset is applied in its place.
    case CGradientFillWnd::kPreset:
        if (value >= 0 && value < kGradientPresetCount)
            EditProperty<CModifyGradientStyleCmd>(
                doc, item, {RenderPaint::kGradient, AfxGetApp()->m_GradientPresets[value]}, which);
        break;
    case CGradientFillWnd::kType:
        EditProperty<CModifyGradientModeCmd>(
            doc, item, {RenderPaint::kGradient, int32_t(std::clamp<LPARAM>(value, 0, 4))}, which);
        break;
    // The angle is clamped, not wrapped: 360 becomes 359 and -10 becomes 0.
    case CGradientFillWnd::kAngle:
        EditProperty<CModifyGradientAngleCmd>(
            doc, item, {RenderPaint::kGradient, int32_t(std::clamp<LPARAM>(value, 0, 359))}, which);
        break;
    case CGradientFillWnd::kReverse:
        EditProperty<CReverseGradientCmd>(
            doc, item, {RenderPaint::kGradient, int32_t(value != 0 ? 1 : 0)}, which);
        break;
    // Here the LPARAM carries a pointer to the colours, and null is ignored. Edited stops use the
    // same command as a preset, since both replace the whole colour definition.
    case CGradientFillWnd::kStops:
        if (const auto* gradient = reinterpret_cast<const CQelGradientColorsDefine*>(value))
            EditProperty<CModifyGradientStyleCmd>(doc, item, {RenderPaint::kGradient, *gradient},
                                                  which);
        break;
    default:
        break;
    }
}

CShapeFillDlgBarEx::CShapeFillDlgBarEx(QWidget* parent) : CShapeFillDlgBar(parent) {}

void CShapeFillDlgBarEx::UpdateFromObject(CObjItem* item) {
    // A null item means that no object is chosen; the edited item, if there is one, is then loaded
    // instead.
    CObjItem* target = item ? item : GetEditedItem();
    if (!target) {
        m_pFill->setChecked(true);
        m_pTabs->Reset();
        m_pTabs->EnablePages(false);
        // With no edited item ShapeOf gives null, so this disables the check box while it stays
        // checked.
        UpdateFillCheck();
        return;
    }
    // Enabled on every load, so that pages disabled while there was no object come back too.
    m_nLocked = 0;
    m_pTabs->EnablePages(true);
    LoadFromItem(target);
}

void CShapeFillDlgBarEx::ApplyToObject(CObjItem* item) {
    m_pTabs->ApplyToPaint(item);
}

void CShapeFillDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
    m_pTabs->EnablePages(enable != FALSE);
    // This comes after the general enabling, so that the check box of a shape with stroke width 0
    // is disabled again.
    UpdateFillCheck();
}
