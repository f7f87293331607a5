/*
 * Gives a mouse tool its defaults, which decline each mouse message, and holds what tools share:
 * one drag state and an outline routine for feedback.
 */
#include "shell/EditTool.h"

#include "model/element/ElementBase.h"
#include "model/object/ItemGeometry.h"
#include "shell/EditBannerView.h"
#include "shell/ViewCanvas.h"

BOOL CEditTool::OnLButtonDown(CEditBannerView*, UINT, POINT) {
    return FALSE;
}

BOOL CEditTool::OnMouseMove(CEditBannerView*, UINT, POINT) {
    return FALSE;
}

BOOL CEditTool::OnLButtonUp(CEditBannerView*, UINT, POINT) {
    return FALSE;
}

BOOL CEditTool::OnLButtonDblClk(CEditBannerView*, UINT, POINT) {
    return FALSE;
}

std::optional<QCursor> CEditTool::GetCursor(CEditBannerView*) {
    return std::nullopt;
}

void CEditTool::DrawFeedback(CEditBannerView*, QPainter&) {}

void CEditTool::Cancel(CEditBannerView*) {}

// Built on the first call and returned by reference, so what one handler stores is there for the
// next.
SToolDragState& ToolDragState() {
    static SToolDragState state;
    return state;
}

void DrawOutlineFeedback(CEditBannerView* view, QPainter& painter, const CElementBase& element) {
    const double k = ZoomScale(view->GetZoom());
    const RECT& banner = view->GetBannerRect();
    CFeedbackCanvas canvas(painter);
    // One zoom factor scales both axes; the banner's top left corner is the offset.
    element.DrawTransformedOutline(&canvas, k, k, POINT{banner.left, banner.top});
}
