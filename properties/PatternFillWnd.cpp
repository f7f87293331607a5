/*
 * Offers the built-in patterns beside the inherited image preview. A click on a thumbnail arrives
 * in deliver, its image number becomes an image source, and Choose takes that source. ApplyToPaint
 * later hands the current image to a paint.
 */
#include "properties/PatternFillWnd.h"

#include "model/base/RefObject.h"
#include "model/document/VantoraDoc.h"
#include "model/image/ImageSource.h"
#include "model/image/ResourceImages.h"
#include "model/paint/RenderPaint.h"
#include "properties/PresetPatternWnd.h"

#include <QPushButton>

CPatternFillWnd::CPatternFillWnd(QWidget* parent, int id) : CBitmapFillWnd(parent, id) {
    m_pApply->setText(GetApplyCaption());
    m_pSheet = new CTabPatternSheet(this);
    m_pSheet->setGeometry(RectLTRB(252, 6, 620, 126));
    m_pSheet->setFont(m_Font);
}

QString CPatternFillWnd::GetApplyCaption() const {
    return QStringLiteral("Apply Pattern Fill");
}

BOOL CPatternFillWnd::ApplyToPaint(RenderPaint& paint) const {
    if (!GetImage())
        return FALSE;
    paint.SetPattern(GetImage());
    paint.m_nKind = RenderPaint::kPattern;
    return TRUE;
}

void CPatternFillWnd::OnPatternPicked(int imageId) {
    CVantoraDoc* doc = GetCurrentDoc();
    // A document supplies its own source for the number; without one the source is made from the
    // resources, so a pick also works then. A null source leaves the current choice as it is.
    CImageSource* source =
        doc ? doc->GetBuiltinImageForEdit(imageId) : CreateResImageSource(imageId);
    if (source)
        Choose(source);
}

LRESULT CPatternFillWnd::deliver(UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_PRESET_PATTERN_PICKED)
        OnPatternPicked(static_cast<int>(lParam));
    return 0;
}
