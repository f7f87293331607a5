// The tools that make new vector objects on the current frame: preset shapes and symbols by
// dragging a rectangle, lines and quadratic and cubic curves by successive clicks (the button
// need not be held between them). A new object is added with one undo command, selected, and
// the select tool chosen again; an empty or unrenderable one makes nothing.
#pragma once

#include "shell/EditTool.h"

class CShapeElement;
class CPathGear;

class CShapeTool : public CEditTool {
public:
    ~CShapeTool() override;

    // Anchors the drag and takes the mouse.
    BOOL OnLButtonDown(CEditBannerView* view, UINT flags, POINT point) override;
    // With the button held: the element appears once the mouse leaves the anchor's banner
    // pixel and takes the rectangle from the anchor to the mouse.
    BOOL OnMouseMove(CEditBannerView* view, UINT flags, POINT point) override;
    BOOL OnLButtonUp(CEditBannerView* view, UINT flags, POINT point) override;
    // The drawing cursor over the banner.
    std::optional<QCursor> GetCursor(CEditBannerView* view) override;
    void DrawFeedback(CEditBannerView* view, QPainter& painter) override;
    void Cancel(CEditBannerView* view) override;

    // Adds the element as a new object and chooses the select tool; false (the element
    // dropped, a refusal shown in the status bar) when it makes none.
    BOOL AddElementObject(CEditBannerView* view);

protected:
    // A new element (count 0) with the outline for the view's mode; null for none.
    virtual CShapeElement* NewElement(CEditBannerView* view);
    // Gives the element the drag's rectangle (banner coordinates, normalised).
    virtual void SizeElement(double left, double top, double width, double height);
    // The element's area is repainted.
    void InvalidateElement(CEditBannerView* view);
    // The button-up of a drag or the last click: the mouse released, the feedback off, and an
    // empty element dropped or a good one added.
    void Finish(CEditBannerView* view);
    void DropElement();

    CShapeElement* m_pElement = nullptr; // one counted reference
};

// Symbols: the symbol outline of the view's mode, scaled to the dragged rectangle.
class CSymbolTool : public CShapeTool {
protected:
    CShapeElement* NewElement(CEditBannerView* view) override;
    void SizeElement(double left, double top, double width, double height) override;
};

// Lines (2 clicks) and quadratic (3) and cubic (4) curves: the first click anchors, the mouse
// drags the end until the second click, then each control point in turn.
class CPointsTool : public CShapeTool {
public:
    explicit CPointsTool(int clicks) : m_nClicks(clicks) {}

    BOOL OnLButtonDown(CEditBannerView* view, UINT flags, POINT point) override;
    BOOL OnMouseMove(CEditBannerView* view, UINT flags, POINT point) override;
    // Nothing: the clicks do the work.
    BOOL OnLButtonUp(CEditBannerView* view, UINT flags, POINT point) override;
    void Cancel(CEditBannerView* view) override;

    int GetState() const { return m_nState; }

private:
    // A stroked, unfilled element with all its points at the anchor.
    CShapeElement* NewPointsElement(CEditBannerView* view, POINT anchor);
    // The point that follows the mouse in the current state.
    void MovePoint(POINT at);

    int m_nClicks;
    int m_nState = 0; // clicks so far
};
