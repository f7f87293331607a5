// Where a content element draws an outline as straight lines: the editing view's device
// context, with the pen and raster operation its caller chose, implements it.
#pragma once

class CLineCanvas {
public:
    virtual ~CLineCanvas() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
};
