/*
 * Shows a paint on four pages and reads it back from the active one. LoadFromPaint fills the pages
 * and picks the tab through TabOfKind; ApplyToPaint goes the other way, letting the current tab
 * decide the kind to write. The item overload finds the paint through m_nWhichPaint and then uses
 * the paint overload.
 */
#include "properties/TabFilledCtrl.h"

#include "model/commands/PropertyCmd.h"
#include "model/paint/RenderPaint.h"
#include "properties/BitmapFillWnd.h"
#include "properties/GradientFillWnd.h"
#include "properties/PatternFillWnd.h"
#include "properties/SolidFilledWnd.h"
#include "qel/controls/XColorButton.h"

namespace {

// Room for the widest page (the preset grids end at x = 620, y = 130).
constexpr QSize kPageSize(632, 136);

} // namespace

CTabFilledCtrl::CTabFilledCtrl(QWidget* parent) : QTabWidget(parent) {
    m_pSolid = new CSolidFilledWnd(this, 1075);
    m_pImage = new CBitmapFillWndEx(this, 1076);
    m_pGradient = new CGradientFillWnd(this, 1077);
    m_pPattern = new CPatternFillWnd(this, 1079);
    for (QWidget* page : {static_cast<QWidget*>(m_pSolid), static_cast<QWidget*>(m_pImage),
                          static_cast<QWidget*>(m_pGradient), static_cast<QWidget*>(m_pPattern)})
        page->setMinimumSize(kPageSize);
    // The order of these calls gives the tab indexes, which must match the Tab values that
    // TabOfKind returns and ApplyToPaint switches on.
    addTab(m_pSolid, QStringLiteral("Solid Color"));
    addTab(m_pImage, QStringLiteral("Image"));
    addTab(m_pGradient, QStringLiteral("Gradient"));
    addTab(m_pPattern, QStringLiteral("Pattern"));
}

int CTabFilledCtrl::TabOfKind(int kind) {
    switch (kind) {
    case RenderPaint::kGradient:
        return kGradientTab;
    case RenderPaint::kImage:
        return kImageTab;
    case RenderPaint::kPattern:
        return kPatternTab;
    default:
        return kSolidTab;
    }
}

void CTabFilledCtrl::LoadFromPaint(const RenderPaint& paint) {
    m_pSolid->GetColorButton()->SetColor(paint.m_crColor);
    m_pImage->SetImage(paint.GetImage());
    m_pPattern->SetImage(paint.GetPattern());
    m_pImage->update();
    m_pPattern->update();
    m_pGradient->SetGradient(paint.m_Gradient, paint.m_nReverse, paint.m_nAngle,
                             paint.m_nGradientMode);
    const int tab = TabOfKind(paint.m_nKind);
    if (currentIndex() != tab)
        setCurrentIndex(tab);
}

void CTabFilledCtrl::Reset() {
    m_pSolid->GetColorButton()->SetColor(0);
    m_pImage->SetImage(nullptr);
    m_pPattern->SetImage(nullptr);
    m_pImage->update();
    m_pPattern->update();
    m_pGradient->ResetGradient();
    setCurrentIndex(kSolidTab);
}

void CTabFilledCtrl::ApplyToPaint(RenderPaint& paint) const {
    switch (currentIndex()) {
    case kImageTab:
        if (m_pImage->GetImage()) {
            paint.SetImage(m_pImage->GetImage());
            paint.m_nKind = RenderPaint::kImage;
            return;
        }
        break;
    case kGradientTab:
        m_pGradient->GetGradient(paint);
        return;
    case kPatternTab:
        if (m_pPattern->ApplyToPaint(paint))
            return;
        break;
    default:
        break;
    }
    // Reached from the solid tab, and from an image or pattern page with no picture to give; the
    // paint then becomes solid although that other tab stays active.
    paint.m_crColor = m_pSolid->GetColorButton()->GetColor();
    paint.m_nKind = RenderPaint::kSolid;
}

void CTabFilledCtrl::ApplyToPaint(CObjItem* item) const {
    // A null item, or one without this paint, is left unchanged.
    if (RenderPaint* paint = item ? PaintOf(*item, m_nWhichPaint) : nullptr)
        ApplyToPaint(*paint);
}

void CTabFilledCtrl::EnablePages(bool enable) {
    // Qt keeps an explicitly disabled widget disabled when only its parent is enabled again, so
    // the pages must be switched here in both directions.
    for (int i = 0; i < count(); ++i)
        widget(i)->setEnabled(enable);
    setEnabled(enable);
}
