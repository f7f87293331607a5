// CPolygonTool: custom polygons by clicks (a rubber band follows the mouse to the next point)
// or freehand with the button held (a point at every move). A double-click with three points or
// more finishes the polygon, and the release after it adds the object when its box is at least
// 3 x 3 banner pixels.
#pragma once

#include "shell/EditTool.h"

class CPolygonTool : public CEditTool {
public:
    BOOL OnLButtonDown(CEditBannerView* view, UINT flags, POINT point) override;
    BOOL OnMouseMove(CEditBannerView* view, UINT flags, POINT point) override;
    BOOL OnLButtonUp(CEditBannerView* view, UINT flags, POINT point) override;
    BOOL OnLButtonDblClk(CEditBannerView* view, UINT flags, POINT point) override;
    // The drawing cursor everywhere.
    std::optional<QCursor> GetCursor(CEditBannerView* view) override;
    void DrawFeedback(CEditBannerView* view, QPainter& painter) override;
    void Cancel(CEditBannerView* view) override;

private:
    // Repaints the box of one side of the feedback (scroll coordinates).
    static void InvalidateSegment(CEditBannerView* view, POINT a, POINT b);
    // The finished polygon as a new object, when it is large enough.
    void AddPolygonObject(CEditBannerView* view);
};
