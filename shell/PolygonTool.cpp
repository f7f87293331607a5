/*
 * Turns clicks and freehand drags into a filled polygon object. The tool has no fields of its own:
 * the handlers share the state from ToolDragState(), with the points in scroll coordinates. The
 * first press captures the mouse and sets kFeedback, presses and drags add points, a double-click
 * sets kPolygonDone, and the next release builds the object and resets the state. Cancel can drop
 * everything at any stage. Presses and moves invalidate just the sides that change, and
 * DrawFeedback redraws from the state.
 */
#include "shell/PolygonTool.h"

#include "model/commands/ObjectsCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/element/ShapeElement.h"
#include "model/outline/PolygonPathGear.h"
#include "model/project/RefHolder.h"
#include "shell/EditBannerView.h"
#include "shell/ViewCanvas.h"
#include "widgets/CommandIds.h"
#include "widgets/ResourceImages.h"

#include <QPainter>

#include <algorithm>

namespace {

// The smallest box a polygon must span, in banner pixels.
constexpr int kMinPolygonSide = 3;

} // namespace

CEditTool* GetPolygonTool() {
    static CPolygonTool tool;
    return &tool;
}

BOOL CPolygonTool::OnLButtonDown(CEditBannerView* view, UINT, POINT point) {
    SToolDragState& state = ToolDragState();
    // A finished polygon waiting for its release takes no more points, and without a frame there
    // is nowhere to put the object.
    if ((state.flags & SToolDragState::kPolygonDone) || !view->GetCurrentFrame())
        return FALSE;
    const POINT at = view->ClientToScroll(point);
    if (state.polygon.empty()) {
        view->SetCapture();
        state.flags |= SToolDragState::kFeedback;
    }
    // The rubber band leaves where it was last drawn (the click need not follow a move), and
    // the last point's side to here is drawn.
    if (!state.polygon.empty())
        InvalidateSegment(view, state.anchor, state.last);
    InvalidateSegment(view, state.polygon.empty() ? at : state.polygon.back(), at);
    state.polygon.push_back(at);
    // The anchor is the fixed end of the rubber band and last its moving end; when equal, the band
    // has no length.
    state.anchor = state.last = at;
    return TRUE;
}

BOOL CPolygonTool::OnMouseMove(CEditBannerView* view, UINT flags, POINT point) {
    SToolDragState& state = ToolDragState();
    if ((state.flags & SToolDragState::kPolygonDone) || !(state.flags & SToolDragState::kFeedback))
        return FALSE;
    const POINT at = view->ClientToScroll(point);
    if (flags & MK_LBUTTON) {
        // Freehand: a point at every move, however small; only the new side is drawn.
        InvalidateSegment(view, state.polygon.empty() ? at : state.polygon.back(), at);
        state.polygon.push_back(at);
        state.anchor = state.last = at;
    } else if (!state.polygon.empty()) {
        // The rubber band moves: its old and its new place.
        InvalidateSegment(view, state.anchor, state.last);
        // The old band is invalidated before this line, while its end is still known.
        state.last = at;
        InvalidateSegment(view, state.anchor, state.last);
    }
    view->AutoScroll(point);
    return TRUE;
}

BOOL CPolygonTool::OnLButtonDblClk(CEditBannerView*, UINT, POINT) {
    SToolDragState& state = ToolDragState();
    // With one or two points the double-click changes nothing and the drawing goes on.
    if (state.polygon.size() >= 3)
        state.flags |= SToolDragState::kPolygonDone;
    return TRUE;
}

BOOL CPolygonTool::OnLButtonUp(CEditBannerView* view, UINT, POINT) {
    SToolDragState& state = ToolDragState();
    // Releases between clicks end here, so the capture and the points last until the double-click.
    if (!(state.flags & SToolDragState::kPolygonDone))
        return FALSE;
    view->ReleaseCapture();
    state.flags &= ~SToolDragState::kFeedback;
    // The points are cleared after this call because it reads them from the shared state.
    AddPolygonObject(view);
    state.polygon.clear();
    // Clearing alone keeps the vector's memory, which a long freehand drag can make large.
    state.polygon.shrink_to_fit();
    state.flags &= ~SToolDragState::kPolygonDone;
    view->InvalidateView();
    return TRUE;
}

void CPolygonTool::AddPolygonObject(CEditBannerView* view) {
    CVantoraDoc* doc = GetCurrentDoc();
    CAnimFrame* frame = view->GetCurrentFrame();
    const std::vector<POINT>& scroll = ToolDragState().polygon;
    if (!doc || !frame || scroll.empty())
        return;
    std::vector<POINT> points;
    points.reserve(scroll.size());
    for (POINT p : scroll)
        points.push_back(view->DocFromView(p));
    // The box is measured in document coordinates, after the conversion from the view's. The
    // points cannot be empty here, so the iterators may be dereferenced.
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](POINT a, POINT b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](POINT a, POINT b) { return a.y < b.y; });
    // Widening to 64 bits keeps the difference from overflowing. Points from x = 10 to 12 span 2
    // and are dropped without a message; 10 to 13 span 3 and pass if the height does too.
    if (int64_t(maxX->x) - minX->x < kMinPolygonSide ||
        int64_t(maxY->y) - minY->y < kMinPolygonSide)
        return;
    TRefHolder<CShapeElement> element(new CShapeElement);
    element->m_dStrokeWidth = 0.0;
    element->m_bFilled = 1;
    auto* outline = new CPolygonPathGear;
    outline->SetPointsFromInts(points.data(), int(points.size()));
    element->SetPathGear(outline);
    std::string refusal;
    CObjItem* item = NewShapeItem(*doc, element.get(), &refusal);
    // A refused polygon is lost once its reason is shown, since OnLButtonUp clears the points
    // either way.
    if (!item) {
        view->ShowRefusal(refusal);
        return;
    }
    InsertNewObject(*doc, *frame, item, kAddPolygon, view);
    view->RefreshPropertiesBar(item);
    // Success switches to the select tool; a polygon too small or refused returns earlier and
    // skips the switch.
    view->OnToolCommand(ID_SELECT_TOOL);
}

std::optional<QCursor> CPolygonTool::GetCursor(CEditBannerView*) {
    return ResourceCursor(kDrawCursorId);
}

// The ends may come in any order. For (10, 20) and (4, 25) the box runs from (3, 19) to (12, 27),
// the extra pixels leaving room for the line's width.
void CPolygonTool::InvalidateSegment(CEditBannerView* view, POINT a, POINT b) {
    view->InvalidateScrollRect(
        SViewRect{std::min<int64_t>(a.x, b.x) - 1, std::min<int64_t>(a.y, b.y) - 1,
                  std::max<int64_t>(a.x, b.x) + 2, std::max<int64_t>(a.y, b.y) + 2});
}

void CPolygonTool::DrawFeedback(CEditBannerView*, QPainter& painter) {
    const SToolDragState& state = ToolDragState();
    if (!(state.flags & SToolDragState::kFeedback) || state.polygon.empty())
        return;
    CFeedbackCanvas canvas(painter);
    canvas.MoveTo(state.polygon.front().x, state.polygon.front().y);
    for (size_t i = 1; i < state.polygon.size(); ++i)
        canvas.LineTo(state.polygon[i].x, state.polygon[i].y);
    // The closing stroke is the rubber band; after a freehand move it has no length, as last
    // equals the final point.
    canvas.LineTo(state.last.x, state.last.y);
}

void CPolygonTool::Cancel(CEditBannerView* view) {
    SToolDragState& state = ToolDragState();
    // Read before the points are cleared, so that cancelling with nothing drawn causes no repaint.
    const bool busy = !state.polygon.empty();
    state.polygon.clear();
    state.flags &= ~(SToolDragState::kFeedback | SToolDragState::kPolygonDone);
    view->ReleaseCapture();
    if (busy)
        view->InvalidateView();
}
