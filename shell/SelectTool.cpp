/*
 * Runs the selection tool's mouse gestures: a press picks items and arms a drag, moves carry it
 * on, and the release commits it to the document. m_nHandle chooses the kind: below kRotateHandle
 * the selection moves through m_pMove, otherwise one element is reshaped or turned through
 * m_pDrag. The flags in ToolDragState tell how far the gesture has got, and both drawing and
 * cursor choice read them. Cancel undoes an unfinished gesture, and a press calls it first, so no
 * two gestures overlap.
 */
#include "shell/SelectTool.h"

#include "model/document/VantoraDoc.h"
#include "model/edit/ElementDrag.h"
#include "model/edit/SelectionEdits.h"
#include "model/element/ElementBase.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/outline/PathGear.h"
#include "shell/EditBannerView.h"
#include "shell/ViewCanvas.h"
#include "widgets/ResourceImages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Beyond the element's box, what its marks take: handle squares and the rotation knob.
constexpr int kMarkMargin = 8;

} // namespace

// One tool object serves all callers, so the gesture's members are shared between views.
CEditTool* GetSelectTool() {
    static CSelectTool tool;
    return &tool;
}

CSelectTool::CSelectTool() : m_nHandle(kRotateHandle) {}

// Defined here, where the drag and move classes are complete types, as deleting them through the
// smart pointers requires.
CSelectTool::~CSelectTool() = default;

// On lines and curves the handles are points, so the outline type is tested before the handle
// number. On other outlines handles 0 to 7 run round the box and opposite ones share a cursor: 3
// and 7 are both horizontal, 0 and 4 lie on the same diagonal. An unknown number gives no cursor.
std::optional<QCursor> CSelectTool::GetHandleCursor(int handle, int outlineType) {
    if (outlineType == PathGearType::Line || outlineType == PathGearType::Curve3 ||
        outlineType == PathGearType::Curve4)
        return ResourceCursor(kPointCursorId);
    switch (handle) {
    case 0:
    case 4:
        return QCursor(Qt::SizeFDiagCursor);
    case 1:
    case 5:
        return QCursor(Qt::SizeVerCursor);
    case 2:
    case 6:
        return QCursor(Qt::SizeBDiagCursor);
    case 3:
    case 7:
        return QCursor(Qt::SizeHorCursor);
    case kRotateHandle:
        return ResourceCursor(kRotateCursorId);
    default:
        return std::nullopt;
    }
}

BOOL CSelectTool::OnLButtonDown(CEditBannerView* view, UINT flags, POINT point) {
    CAnimFrame* frame = view->GetCurrentFrame();
    if (!frame)
        return FALSE;
    // Rolls back a gesture that never got its release, before the state is set up anew.
    Cancel(view);
    SToolDragState& state = ToolDragState();
    const POINT at = view->DocFromView(view->ClientToScroll(point));
    state.last = at;
    const double scale = ZoomScale(view->GetZoom());

    m_nHandle = kNoHandle;
    int handle = kNoHandle;
    CObjItem* item = frame->HandleFromPoint(at, scale, &handle);
    if (item) {
        // The item is selected again below, as the only one.
        m_nHandle = handle;
        // The extra reference keeps the item alive while the list lets go of its own.
        item->AddRef();
        frame->m_SelList.ReleaseAll();
        frame->m_SelList.AddTail(item);
        item->Release();
    } else {
        item = frame->ItemFromPoint(at);
        const bool selected = item && frame->IsObjectSelected(item);
        // Control toggles the item under the mouse, Shift only adds it. Neither sets a handle, so
        // a drag that follows moves the selection.
        if (flags & MK_CONTROL) {
            if (item && selected)
                frame->m_SelList.Remove(item);
            else if (item)
                frame->m_SelList.AddTail(item);
        } else if (flags & MK_SHIFT) {
            if (item && !selected)
                frame->m_SelList.AddTail(item);
        } else if (selected) {
            // A plain press on a selected item leaves the selection whole, so that several items
            // can be dragged together.
            m_nHandle = item->HandleFromPoint(at, scale);
        } else {
            frame->m_SelList.ReleaseAll();
            frame->m_SelList.AddTail(item);
        }
    }
    if (m_nHandle >= kRotateHandle && item) {
        // The dragged item becomes the last selected, the one the properties bar shows.
        if (frame->m_SelList.GetTail() != item) {
            item->AddRef();
            frame->m_SelList.Remove(item);
            frame->m_SelList.AddTail(item);
            item->Release();
        }
        m_pDrag = std::make_unique<CElementDrag>(item, m_nHandle);
        state.last = state.anchor = view->ClientToScroll(point);
    }
    view->RefreshPropertiesBarForSelection();
    // Armed whenever something is selected, even if the press itself hit nothing. The pending flag
    // means that no move object exists yet, so a click without motion changes no positions.
    if (!frame->m_SelList.IsEmpty())
        state.flags |= SToolDragState::kArmed | SToolDragState::kMovePending;
    view->InvalidateView();
    return TRUE;
}

BOOL CSelectTool::OnMouseMove(CEditBannerView* view, UINT flags, POINT point) {
    CAnimFrame* frame = view->GetCurrentFrame();
    if (!frame)
        return FALSE;
    SToolDragState& state = ToolDragState();
    // Hovering changes nothing; GetCursor shows what lies under the mouse.
    if (!(state.flags & SToolDragState::kArmed))
        return TRUE;
    // The release happened where the view could not see it.
    if (!(flags & MK_LBUTTON))
        return OnLButtonUp(view, flags, point);
    // The same comparison decides in OnLButtonUp and GetCursor, so m_nHandle must not change
    // during a gesture.
    if (m_nHandle < kRotateHandle)
        MoveSelection(view, point);
    else
        DragHandle(view, point);
    return TRUE;
}

void CSelectTool::MoveSelection(CEditBannerView* view, POINT point) {
    CAnimFrame* frame = view->GetCurrentFrame();
    SToolDragState& state = ToolDragState();
    const POINT at = view->DocFromView(view->ClientToScroll(point));
    // A mouse move that maps to the same document point does not start the move; the capture is
    // taken only with the first real step.
    if ((state.flags & SToolDragState::kMovePending) && at != state.last) {
        // Kept before the first step: the positions from before the drag.
        m_pMove = std::make_unique<CSelectionMove>(*frame);
        state.flags &= ~SToolDragState::kMovePending;
        view->SetCapture();
    }
    // The step is relative to the previous event, not to the press: from x 100 to 107 it is 7.
    // Widening before the negation keeps the lowest coordinate from overflowing.
    const POINT step{AddClamped(at.x, -int64_t(state.last.x)),
                     AddClamped(at.y, -int64_t(state.last.y))};
    state.last = at;
    if (m_pMove && (step.x != 0 || step.y != 0)) {
        m_pMove->MoveBy(step);
        view->InvalidateView();
    }
    view->AutoScroll(point);
}

void CSelectTool::DragHandle(CEditBannerView* view, POINT point) {
    CElementBase* element = m_pDrag ? m_pDrag->GetElement() : nullptr;
    if (!element || !element->GetPathGear())
        return;
    // Before the first step there is no old outline to erase, so it only turns the feedback on.
    // Later steps invalidate the old place here and the new one after DragTo.
    if (!m_pDrag->HasMoved())
        ToolDragState().flags |= SToolDragState::kFeedback;
    else
        InvalidateElement(view);
    const POINT at = view->DocFromView(view->ClientToScroll(point));
    m_pDrag->DragTo(at.x, at.y);
    InvalidateElement(view);
    view->AutoScroll(point);
}

BOOL CSelectTool::OnLButtonUp(CEditBannerView* view, UINT, POINT) {
    SToolDragState& state = ToolDragState();
    if (!(state.flags & SToolDragState::kArmed))
        return FALSE;
    // No step ever names an object that has left the frame since the press.
    if (!DraggedItemsInFrame(view->GetCurrentFrame())) {
        Cancel(view);
        return TRUE;
    }
    // Cleared before the views are updated, so that a repaint they cause draws no drag outline.
    state.flags &=
        ~(SToolDragState::kFeedback | SToolDragState::kArmed | SToolDragState::kMovePending);
    view->ReleaseCapture();
    CAnimFrame* frame = view->GetCurrentFrame();
    CVantoraDoc* doc = GetCurrentDoc();
    if (m_nHandle < kRotateHandle) {
        // Without a move object the press was a mere click, and nothing is committed.
        if (m_pMove && doc)
            m_pMove->Finish(*doc);
        m_pMove.reset();
        if (doc)
            doc->UpdateAllViews(nullptr, kHintObjects, frame);
        return TRUE;
    }
    if (m_pDrag && doc) {
        std::string refusal;
        // A drag that cannot be finished returns false, and its reason is shown to the user.
        if (!m_pDrag->Finish(*doc, &refusal))
            view->ShowRefusal(refusal);
    }
    m_pDrag.reset();
    m_nHandle = kRotateHandle;
    // This view is named as the sender and repaints itself below, while a finished move passes no
    // sender.
    if (doc)
        doc->UpdateAllViews(view, kHintObjects, frame);
    view->InvalidateView();
    view->RefreshPropertiesBarForSelection();
    return TRUE;
}

// Without a frame the answer is true only when nothing is being dragged. A false answer makes the
// release cancel instead of commit.
bool CSelectTool::DraggedItemsInFrame(const CAnimFrame* frame) const {
    if (!frame)
        return !m_pMove && !m_pDrag;
    if (m_pMove && !m_pMove->IsWithin(*frame))
        return false;
    return !m_pDrag || frame->m_ObjList.Contains(m_pDrag->GetItem());
}

std::optional<QCursor> CSelectTool::GetCursor(CEditBannerView* view) {
    if (ToolDragState().flags & SToolDragState::kArmed) {
        if (m_nHandle < kRotateHandle)
            return QCursor(Qt::SizeAllCursor);
        const CElementBase* element = m_pDrag ? m_pDrag->GetElement() : nullptr;
        if (element && element->GetPathGear())
            if (std::optional<QCursor> cursor =
                    GetHandleCursor(m_nHandle, element->GetPathGear()->GetType()))
                return cursor;
        // Reached when the dragged element has no outline or its handle has no cursor of its own.
        return ResourceCursor(kPointCursorId);
    }
    CAnimFrame* frame = view->GetCurrentFrame();
    if (!frame)
        return std::nullopt;
    const POINT at = view->DocFromView(view->ClientToScroll(view->GetMousePoint()));
    int handle = kNoHandle;
    // Handles are tried before item bodies, in the same order as in OnLButtonDown, so the cursor
    // foretells what a press would do.
    if (CObjItem* item = frame->HandleFromPoint(at, ZoomScale(view->GetZoom()), &handle)) {
        // The rotation handle shows turning on every outline, lines and curves too.
        if (handle == kRotateHandle)
            return ResourceCursor(kRotateCursorId);
        const CElementBase* content = item->GetObject()->GetContent();
        return GetHandleCursor(
            handle, content && content->GetPathGear() ? content->GetPathGear()->GetType() : -1);
    }
    if (frame->ItemFromPoint(at))
        return QCursor(Qt::SizeAllCursor);
    return std::nullopt;
}

void CSelectTool::DrawFeedback(CEditBannerView* view, QPainter& painter) {
    const CElementBase* element = m_pDrag ? m_pDrag->GetElement() : nullptr;
    if (!(ToolDragState().flags & SToolDragState::kFeedback) || !element)
        return;
    DrawOutlineFeedback(view, painter, *element);
}

// Asks for a repaint of the area the dragged element's outline and marks can cover, so it must run
// both before and after the geometry changes.
void CSelectTool::InvalidateElement(CEditBannerView* view) {
    const CElementBase* element = m_pDrag ? m_pDrag->GetElement() : nullptr;
    if (!element)
        return;
    // The box turned about its centre, and the rotation handle's arm.
    double b[4];
    element->GetScaledBounds(b);
    const double cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
    // Degrees to radians.
    const double turn = element->m_dRotation * 0.017453292519943295;
    const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const double w = std::fabs(b[2] - b[0]), h = std::fabs(b[3] - b[1]);
    const double halfW = (w * c + h * s) / 2, halfH = (w * s + h * c) / 2;
    // Half the diagonal plus an arm of 30 view units, divided by the zoom to give document units:
    // 30 at scale 1, 15 at scale 2. A 100 by 60 box at scale 1 reaches about 58.3 + 30 = 88.3 from
    // its centre, whichever way it is turned.
    const double arm = std::sqrt(w * w + h * h) / 2 + 30 / ZoomScale(view->GetZoom());
    const double reachX = std::max(halfW, arm), reachY = std::max(halfH, arm);
    // Converting a double beyond the integer's range is undefined, so the value is limited first.
    auto bound = [](double v) { return int64_t(std::clamp(v, -4.0e12, 4.0e12)); };
    const SViewRect box = view->DocToViewRect(
        SViewRect{bound(std::floor(cx - reachX)), bound(std::floor(cy - reachY)),
                  bound(std::ceil(cx + reachX)) + 1, bound(std::ceil(cy + reachY)) + 1});
    // The margin is added after the conversion to view units, so it does not grow or shrink with
    // the zoom.
    view->InvalidateScrollRect(SViewRect{box.left - kMarkMargin, box.top - kMarkMargin,
                                         box.right + kMarkMargin, box.bottom + kMarkMargin});
}

void CSelectTool::Cancel(CEditBannerView* view) {
    SToolDragState& state = ToolDragState();
    // Both facts are read before the code below clears them; they decide which notices go out at
    // the end.
    const bool armed = state.flags & SToolDragState::kArmed;
    const bool moved = m_pMove != nullptr;
    state.flags &=
        ~(SToolDragState::kFeedback | SToolDragState::kArmed | SToolDragState::kMovePending);
    if (m_pDrag) {
        m_pDrag->Restore();
        m_pDrag.reset();
    }
    if (m_pMove) {
        m_pMove->Restore();
        m_pMove.reset();
    }
    m_nHandle = kRotateHandle;
    // With no gesture armed there is no capture to give back and nothing to repaint.
    if (!armed)
        return;
    view->ReleaseCapture();
    CVantoraDoc* doc = GetCurrentDoc();
    // Other views hear of it only if a move had begun, since only then did object positions change
    // and return.
    if (moved && doc && view->GetCurrentFrame())
        doc->UpdateAllViews(nullptr, kHintObjects, view->GetCurrentFrame());
    view->InvalidateView();
}
