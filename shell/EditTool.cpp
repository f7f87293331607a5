#include "shell/EditTool.h"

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

SToolDragState& ToolDragState() {
    static SToolDragState state;
    return state;
}
