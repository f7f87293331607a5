// CEditTool: a mouse tool of the editing view. The view hands every left-button press, move,
// release and double-click to its active tool with the mouse flags and the client point; the
// tool edits the view's current frame. Each tool class has one instance for the whole run; the
// view switches between them.
//
// A drag or creation under way can be cancelled (another tool chosen, Escape, the view losing
// the focus, the frame or zoom changing): the tool then forgets it and leaves the document as
// it was before the drag, with no undo step.
#pragma once

#include "platform/WinTypes.h"

#include <QCursor>

#include <optional>
#include <vector>

class CEditBannerView;
class CElementBase;
class QPainter;

// Mouse flags, as the window system numbers them.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

class CEditTool {
public:
    virtual ~CEditTool() = default;

    // True when the tool handled the message.
    virtual BOOL OnLButtonDown(CEditBannerView* view, UINT flags, POINT point);
    virtual BOOL OnMouseMove(CEditBannerView* view, UINT flags, POINT point);
    virtual BOOL OnLButtonUp(CEditBannerView* view, UINT flags, POINT point);
    virtual BOOL OnLButtonDblClk(CEditBannerView* view, UINT flags, POINT point);
    // The cursor the view sets, once, before handing the tool a move (the mouse point is the
    // view's GetMousePoint); none lets the default cursor show.
    virtual std::optional<QCursor> GetCursor(CEditBannerView* view);
    // The drag's feedback, drawn last on the view's back buffer; the painter works in scroll
    // coordinates and is cut to the repainted rectangle.
    virtual void DrawFeedback(CEditBannerView* view, QPainter& painter);
    // Forgets the drag or creation under way (see above).
    virtual void Cancel(CEditBannerView* view);
};

// What the tools share while a drag or a creation is under way (one tool is active at a time).
struct SToolDragState {
    enum : unsigned {
        kFeedback = 1,    // an outline feedback is drawn: a handle drag or a creation
        kArmed = 2,       // a select drag is armed: the button went down with a selection
        kMovePending = 4, // the first real move of a move is still to come
        kPolygonDone = 8, // the polygon being drawn is finished
    };
    unsigned flags = 0;
    POINT last{0, 0};           // document coordinates for moves, else scroll coordinates
    POINT anchor{0, 0};         // where the drag or creation started
    std::vector<POINT> polygon; // the polygon's points in scroll coordinates
};

SToolDragState& ToolDragState();

// Draws the element's outline as a tool's rubber band at the view's zoom, placed on the banner.
void DrawOutlineFeedback(CEditBannerView* view, QPainter& painter, const CElementBase& element);

// The tool instances.
CEditTool* GetSelectTool();
CEditTool* GetShapeTool();
CEditTool* GetSymbolTool();
CEditTool* GetPolygonTool();
CEditTool* GetLineTool();
CEditTool* GetCurve3Tool();
CEditTool* GetCurve4Tool();
