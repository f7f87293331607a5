// Where an object item draws its selection marks and handles: the editing view's device context
// implements it. Rectangles exclude their right and bottom edges.
#pragma once

#include "platform/WinTypes.h"

// Icon resource of the rotation handle's knob.
constexpr int kRotateHandleIconId = 212;

class CMarkCanvas {
public:
    virtual ~CMarkCanvas() = default;
    // A filled rectangle without outline.
    virtual void FillRect(const RECT& rect, COLORREF colour) = 0;
    // A filled ellipse inside the rectangle, without outline.
    virtual void FillEllipse(const RECT& rect, COLORREF colour) = 0;
    // A dotted line one pixel wide.
    virtual void DrawDottedLine(POINT from, POINT to, COLORREF colour) = 0;
    // The icon resource drawn stretched into the rectangle.
    virtual void DrawIcon(int iconId, const RECT& rect) = 0;
};
