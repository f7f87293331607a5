/*
 * Turns mouse gestures into a preview element and then into an object on the current frame. The
 * drag tools work from press to release under mouse capture, while the click tools count presses
 * in m_nState and let each move shift the point that is due. Both keep the anchor in the shared
 * ToolDragState and the unfinished element in m_pElement, and repaint its area before and after a
 * change. An element worth keeping goes to AddElementObject, which gives up the tool's reference
 * whether or not an object results. The tools are static instances, so a new gesture starts by
 * cancelling what the last one left.
 */
#include "shell/CreationTools.h"

#include "model/document/VantoraDoc.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/ItemGeometry.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/ShapePathGear.h"
#include "model/outline/SymbolPathGear.h"
#include "shell/EditBannerView.h"
#include "shell/ViewCanvas.h"
#include "widgets/CommandIds.h"
#include "widgets/ResourceImages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstSecondSetMode = 2046;
constexpr double kLineStrokeWidth = 2.0;

// Converting a double beyond the int64_t range is undefined, so huge bounds are cut first; the
// limit leaves ample room for the 1 that InvalidateElement adds.
int64_t Bound(double v) {
    return int64_t(std::clamp(v, -4.0e12, 4.0e12));
}

SDoublePoint AsDouble(POINT p) {
    return SDoublePoint{double(p.x), double(p.y)};
}

} // namespace

CEditTool* GetShapeTool() {
    static CShapeTool tool;
    return &tool;
}

CEditTool* GetSymbolTool() {
    static CSymbolTool tool;
    return &tool;
}

// The line and curve tools are separate instances, so each has its own click count and state, but
// they share one ToolDragState.
CEditTool* GetLineTool() {
    static CPointsTool tool(2);
    return &tool;
}

CEditTool* GetCurve3Tool() {
    static CPointsTool tool(3);
    return &tool;
}

CEditTool* GetCurve4Tool() {
    static CPointsTool tool(4);
    return &tool;
}

CShapeTool::~CShapeTool() {
    SafeRelease(m_pElement);
}

void CShapeTool::DropElement() {
    SafeRelease(m_pElement);
}

BOOL CShapeTool::OnLButtonDown(CEditBannerView* view, UINT, POINT point) {
    if (!view->GetCurrentFrame())
        return FALSE;
    // Cancel comes first because it releases the mouse and clears the feedback flag; after
    // SetCapture it would end the drag just begun.
    Cancel(view);
    SToolDragState& state = ToolDragState();
    state.anchor = state.last = view->ClientToScroll(point);
    view->SetCapture();
    return TRUE;
}

CShapeElement* CShapeTool::NewElement(CEditBannerView* view) {
    CPathGear* outline = CreatePathGearForTool(view->GetMode());
    // SizeElement writes the rectangle fields of CShapePathGear, so an outline of another type is
    // deleted here, before an element takes it.
    if (!dynamic_cast<CShapePathGear*>(outline)) {
        delete outline;
        return nullptr;
    }
    auto* element = new CShapeElement;
    element->SetPathGear(outline);
    return element;
}

void CShapeTool::SizeElement(double left, double top, double width, double height) {
    auto* box = dynamic_cast<CShapePathGear*>(m_pElement->GetPathGear());
    if (!box)
        return;
    box->m_dLeft = left;
    box->m_dTop = top;
    box->m_dWidth = width;
    box->m_dHeight = height;
}

BOOL CShapeTool::OnMouseMove(CEditBannerView* view, UINT flags, POINT point) {
    if (!(flags & MK_LBUTTON) || !view->HasCapture() || !view->GetCurrentFrame())
        return FALSE;
    SToolDragState& state = ToolDragState();
    const POINT anchor = view->DocFromView(state.anchor);
    const POINT at = view->DocFromView(view->ClientToScroll(point));
    bool created = false;
    if (!m_pElement && anchor != at) {
        // The new element arrives with count 0; this reference is the one DropElement gives back.
        // If none could be made, the next move tries again.
        m_pElement = SafeAddRef(NewElement(view));
        if (m_pElement) {
            state.flags |= SToolDragState::kFeedback;
            created = true;
        }
    }
    if (!m_pElement)
        return TRUE;
    // A new element has not been drawn yet, so there is no old area to repaint.
    if (!created)
        InvalidateElement(view);
    // The drag may run in either direction: from anchor (50, 40) to mouse (20, 70) gives left 20,
    // top 40, width 30 and height 30.
    const double left = std::min(anchor.x, at.x), top = std::min(anchor.y, at.y);
    SizeElement(left, top, double(std::max(anchor.x, at.x)) - left,
                double(std::max(anchor.y, at.y)) - top);
    InvalidateElement(view);
    view->AutoScroll(point);
    return TRUE;
}

void CShapeTool::Finish(CEditBannerView* view) {
    view->ReleaseCapture();
    ToolDragState().flags &= ~SToolDragState::kFeedback;
    if (m_pElement) {
        const CPathGear* outline = m_pElement->GetPathGear();
        // Either branch leaves the tool without its element. With no element at all, as after a
        // click without a move, only the repaint below remains.
        if (!outline || outline->IsEmpty())
            DropElement();
        else
            AddElementObject(view);
    }
    view->InvalidateView();
}

BOOL CShapeTool::OnLButtonUp(CEditBannerView* view, UINT, POINT) {
    if (!view->HasCapture())
        return FALSE;
    Finish(view);
    return TRUE;
}

BOOL CShapeTool::AddElementObject(CEditBannerView* view) {
    if (!m_pElement)
        return FALSE;
    CVantoraDoc* doc = GetCurrentDoc();
    CAnimFrame* frame = view->GetCurrentFrame();
    const CPathGear* outline = m_pElement->GetPathGear();
    // The type is read now because DropElement may destroy the element and its outline before
    // InsertNewObject needs the command kind.
    const int type = outline ? outline->GetType() : -1;
    std::string refusal;
    CObjItem* item = doc && frame ? NewShapeItem(*doc, m_pElement, &refusal) : nullptr;
    DropElement();
    // An item exists only if both the document and the frame were found, so the code below may
    // dereference them. Without either, the refusal text is empty.
    if (!item) {
        view->ShowRefusal(refusal);
        return FALSE;
    }
    InsertNewObject(*doc, *frame, item, NewObjectCmdKind(type), view);
    view->RefreshPropertiesBar(item);
    // Chosen last, when the element is already dropped and the new object is in the frame.
    view->OnToolCommand(ID_SELECT_TOOL);
    return TRUE;
}

void CShapeTool::InvalidateElement(CEditBannerView* view) {
    if (!m_pElement)
        return;
    // The bounds are left, top, right, bottom. A right edge of 30.7 is cut to 30 and becomes 31,
    // so the partly covered pixel is included; one view pixel is then added on each side.
    double b[4];
    m_pElement->GetScaledBounds(b);
    const SViewRect box =
        view->DocToViewRect(SViewRect{Bound(b[0]), Bound(b[1]), Bound(b[2]) + 1, Bound(b[3]) + 1});
    view->InvalidateScrollRect(SViewRect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1});
}

std::optional<QCursor> CShapeTool::GetCursor(CEditBannerView* view) {
    const POINT at = view->ClientToScroll(view->GetMousePoint());
    const RECT& banner = view->GetBannerRect();
    // The mouse point and the banner rectangle are compared in scrolled view coordinates; the
    // right and bottom edges lie outside.
    if (at.x >= banner.left && at.x < banner.right && at.y >= banner.top && at.y < banner.bottom)
        return ResourceCursor(kDrawCursorId);
    return std::nullopt;
}

void CShapeTool::DrawFeedback(CEditBannerView* view, QPainter& painter) {
    if (!m_pElement || !(ToolDragState().flags & SToolDragState::kFeedback))
        return;
    DrawOutlineFeedback(view, painter, *m_pElement);
}

void CShapeTool::Cancel(CEditBannerView* view) {
    // Noted before the steps below clear both conditions, so an idle tool causes no repaint.
    const bool busy = m_pElement || view->HasCapture();
    ToolDragState().flags &= ~SToolDragState::kFeedback;
    DropElement();
    view->ReleaseCapture();
    if (busy)
        view->InvalidateView();
}

CShapeElement* CSymbolTool::NewElement(CEditBannerView* view) {
    const int mode = view->GetMode();
    auto* element = new CShapeElement;
    // The number passed on skips one value at the boundary: mode 2045 gives 2078 and mode 2046
    // gives 2080.
    element->SetPathGear(new CSymbolPathGear(mode < kFirstSecondSetMode ? mode + 33 : mode + 34));
    return element;
}

void CSymbolTool::SizeElement(double left, double top, double width, double height) {
    auto* symbol = dynamic_cast<CSymbolPathGear*>(m_pElement->GetPathGear());
    if (!symbol)
        return;
    symbol->m_dOriginX = left;
    symbol->m_dOriginY = top;
    // The element scales the symbol to the wanted size. It gets pointers to this method's own
    // copies, so a change it makes to them does not reach the caller.
    m_pElement->SetDisplaySize(&width, &height);
}

CShapeElement* CPointsTool::NewPointsElement(CEditBannerView*, POINT anchor) {
    CPathGear* outline = nullptr;
    const SDoublePoint a = AsDouble(anchor);
    // A count other than 2 or 3 makes a cubic curve. With all points at the anchor, the outline
    // has no extent until MovePoint shifts one.
    if (m_nClicks == 2) {
        auto* line = new CLinePathGear;
        line->m_points.fill(a);
        outline = line;
    } else if (m_nClicks == 3) {
        auto* curve = new CCurve3PathGear;
        curve->m_points.fill(a);
        outline = curve;
    } else {
        auto* curve = new CCurve4PathGear;
        curve->m_points.fill(a);
        outline = curve;
    }
    auto* element = new CShapeElement;
    element->m_dStrokeWidth = kLineStrokeWidth;
    element->m_bFilled = 0;
    element->m_nBevelOn = 0;
    element->SetPathGear(outline);
    return element;
}

// In state 1 the end follows the mouse and a curve's control points are reset to suit it. In state
// 2 the quadratic's control point moves, or both of the cubic's together; in state 3 only the
// cubic's second moves, so the first stays where the third click left it.
void CPointsTool::MovePoint(POINT at) {
    CPathGear* outline = m_pElement->GetPathGear();
    const SDoublePoint p = AsDouble(at);
    if (auto* line = dynamic_cast<CLinePathGear*>(outline)) {
        line->End() = p;
    } else if (auto* curve = dynamic_cast<CCurve3PathGear*>(outline)) {
        if (m_nState == 1) {
            curve->End() = p;
            curve->ResetControlPoint();
        } else {
            curve->Control() = p;
        }
    } else if (auto* cubic = dynamic_cast<CCurve4PathGear*>(outline)) {
        if (m_nState == 1) {
            cubic->End() = p;
            cubic->ResetControlPoints();
        } else if (m_nState == 2) {
            cubic->Control1() = cubic->Control2() = p;
        } else {
            cubic->Control2() = p;
        }
    }
}

BOOL CPointsTool::OnLButtonDown(CEditBannerView* view, UINT flags, POINT point) {
    if (!view->GetCurrentFrame())
        return FALSE;
    if (m_nState == 0) {
        CShapeTool::OnLButtonDown(view, flags, point);
        // Set after the base call, which runs this class's Cancel and so puts the state back to 0.
        m_nState = 1;
        return TRUE;
    }
    if (m_nState == 1 && m_nClicks == 2) {
        // The tool is idle again before Finish, which may add the object and switch to the select
        // tool.
        m_nState = 0;
        Finish(view);
        return TRUE;
    }
    if (m_nState == 1) {
        // The end is placed: an empty curve starts again from its anchor.
        if (!m_pElement)
            return TRUE;
        if (m_pElement->GetPathGear()->IsEmpty()) {
            ToolDragState().flags &= ~SToolDragState::kFeedback;
            // Must precede the drop, since the area comes from the element's bounds. The state
            // stays 1, so the next move away from the anchor makes a new curve.
            InvalidateElement(view);
            DropElement();
            return TRUE;
        }
        m_nState = 2;
        return TRUE;
    }
    if (m_nState == 2 && m_nClicks == 4) {
        m_nState = 3;
        return TRUE;
    }
    // Reached by the third click of a quadratic curve and the fourth of a cubic one, which
    // complete the object.
    ToolDragState().flags &= ~SToolDragState::kFeedback;
    view->ReleaseCapture();
    m_nState = 0;
    AddElementObject(view);
    view->InvalidateView();
    return TRUE;
}

BOOL CPointsTool::OnMouseMove(CEditBannerView* view, UINT, POINT point) {
    // The button flags are ignored, because the points follow the mouse between clicks with the
    // button up.
    if (m_nState == 0 || !view->GetCurrentFrame())
        return FALSE;
    SToolDragState& state = ToolDragState();
    const POINT at = view->DocFromView(view->ClientToScroll(point));
    if (!m_pElement) {
        const POINT anchor = view->DocFromView(state.anchor);
        // Only the move after the first click may create the element; later states are entered
        // with one in place.
        if (m_nState != 1 || anchor == at)
            return TRUE;
        m_pElement = SafeAddRef(NewPointsElement(view, anchor));
        state.flags |= SToolDragState::kFeedback;
    } else {
        InvalidateElement(view);
    }
    MovePoint(at);
    InvalidateElement(view);
    view->AutoScroll(point);
    return TRUE;
}

BOOL CPointsTool::OnLButtonUp(CEditBannerView*, UINT, POINT) {
    // The base version would finish at the first release, as the mouse is still captured then.
    return TRUE;
}

void CPointsTool::Cancel(CEditBannerView* view) {
    m_nState = 0;
    CShapeTool::Cancel(view);
}
