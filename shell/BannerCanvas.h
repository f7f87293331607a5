// The banner as the editing view shows it, composed for one part of a repaint: the transparency
// checkerboard, the banner background and the current frame's items at the view's zoom.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

class CAnimFrame;
class CVantoraDoc;

// The rectangle `area` of the zoomed banner (relative to the banner's top-left corner, right
// and bottom exclusive) as a new 32-bit image: the transparency checkerboard's 8-pixel cells
// anchored at the banner's corner, the document's background, then the frame's items (none without
// a frame). Null for an empty area or when memory runs out.
DibPtr ComposeBannerArea(const CVantoraDoc& doc, const CAnimFrame* frame, int zoom,
                         const RECT& area);
