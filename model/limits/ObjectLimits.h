// What one object counts against the document's limits: the extent its render may take,
// estimated from its outline's box and control points without flattening anything, and the
// pictures it holds. The readers and every path that makes or changes an object use the same
// estimate, so that an object the editor accepts is one the readers accept.
#pragma once

#include "model/limits/DocLimits.h"
#include "platform/WinTypes.h"

class CDibObject;
class CElementBase;
class CObjItem;

// The limit the element's render would pass. *pixels gets the render's estimated pixels, 0
// without an outline. A shape's estimate is the turned box of its scaled outline with its
// stroke, bevel and a pixel of rounding on every side; an image's is the turned box of its
// scaled image, rounded as its render rounds it, so an untransformed image counts as itself.
ELimit CheckElementRender(const CElementBase& element, double* pixels);

// The limit the picture passes; kNone for null.
ELimit CheckPicture(const BITMAPINFOHEADER* picture);

// The limit the item's drawable passes: its render (estimated from its content, or its image
// when it has no content or the content no outline) and every picture it holds (an image
// object's image, the texture, the fill's and the stroke's image and pattern). *pixels gets
// what the item counts toward the document's total; kNone and 0 without a drawable.
ELimit CheckItem(const CObjItem& item, double* pixels);
// The same for a drawable (what an item counts is its drawable's).
ELimit CheckDrawable(const CDibObject& drawable, double* pixels);
