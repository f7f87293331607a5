// The pieces every effect item builds its step items from: an image drawable whose image
// element owns the step image (the drawable shows the element's own block), swapping that image
// for a cropped one, and carrying a source's shadow over to a step.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

class CDibObject;
class CObjItem;

// A new drawable (count 0) of content kind 3 showing the image through a new image element
// whose frame starts at origin. Throws std::bad_alloc when memory runs out; the image is freed.
CDibObject* NewImageDrawable(DibPtr image, POINT origin);
// Gives the item's image drawable a new image in place of the old one, which is freed, with the
// element's frame at the item's position; the drawable's shadow is rebuilt. Nothing when the
// item's drawable has no image element (made by NewImageDrawable).
void ReplaceDrawableImage(CObjItem& item, DibPtr image);
// The target takes the source's shadow and glow settings and builds its shadow, when the source
// has a shadow or glow image.
void CopyShadowFrom(const CDibObject& source, CDibObject& target);
// The source item's drawable image when it is a bottom-up 32-bit DIB with pixels, else null:
// the only images the step renderers take.
BITMAPINFOHEADER* GetStepSourceImage(const CObjItem* source);
// Moves the frame of the item's image element to the item's position, after the item moved.
void MoveImageElementToItem(CObjItem& item);
