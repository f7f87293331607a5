// CSelectTool: selects objects by click (Ctrl toggles, Shift adds), moves the selection by
// dragging, and drags an object's handles or its rotation handle.
#pragma once

#include "shell/EditTool.h"

#include <memory>

class CAnimFrame;
class CElementDrag;
class CObjItem;
class CSelectionMove;

class CSelectTool : public CEditTool {
public:
    CSelectTool();
    ~CSelectTool() override;

    BOOL OnLButtonDown(CEditBannerView* view, UINT flags, POINT point) override;
    // Without an armed drag nothing happens; an armed drag that sees the button up ends as a
    // release would.
    BOOL OnMouseMove(CEditBannerView* view, UINT flags, POINT point) override;
    BOOL OnLButtonUp(CEditBannerView* view, UINT flags, POINT point) override;
    // During a move the moving cursor, during a handle drag the handle's (the point cursor for
    // one without); hovering, the cursor of the handle or object under the mouse, else none.
    std::optional<QCursor> GetCursor(CEditBannerView* view) override;
    void DrawFeedback(CEditBannerView* view, QPainter& painter) override;
    // A handle drag or a move snaps back, with no undo step.
    void Cancel(CEditBannerView* view) override;

    // The cursor over a handle of an outline of that type: lines and curves one cursor for
    // every point, boxes the resize cursor of the handle's direction, the rotation handle its
    // own; none for anything else.
    static std::optional<QCursor> GetHandleCursor(int handle, int outlineType);

    // What the last press hit: kNoHandle (nothing, or a move), kRotateHandle, or a handle.
    int GetHandle() const { return m_nHandle; }

private:
    void MoveSelection(CEditBannerView* view, POINT point);
    void DragHandle(CEditBannerView* view, POINT point);
    // The items that the move or handle drag keeps are all objects of the frame.
    bool DraggedItemsInFrame(const CAnimFrame* frame) const;
    // The area of the dragged element with its handles and rotation handle is repainted.
    void InvalidateElement(CEditBannerView* view);

    int m_nHandle;
    std::unique_ptr<CElementDrag> m_pDrag;   // a handle or rotation drag under way
    std::unique_ptr<CSelectionMove> m_pMove; // a move under way, from its first step
};
