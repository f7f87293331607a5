// What drawables and items need of the two content kinds (shape and image elements) beyond the
// element base: copies by kind, the shape's paints, and new image elements.
#pragma once

#include "platform/WinTypes.h"

class CElementBase;
class RenderPaint;

// A new element (count 0) copying the content when it is of the drawable's kind: a shape
// element for kind 1, an image element for kind 3; null otherwise.
CElementBase* CopyContentElement(const CElementBase* content, int32_t kind);
// The fill and stroke paints of a shape element; null for other content.
RenderPaint* GetFillPaint(CElementBase* content);
RenderPaint* GetStrokePaint(CElementBase* content);
// A new image element (count 0) that takes the image over, its frame's origin at (x, y).
CElementBase* NewImageElement(BITMAPINFOHEADER* image, double x, double y);
