// One step of the effects preview as the view draws it: images and places of its own, apart
// from the document and from the items it was rendered from, so that it can be made on another
// thread and handed over.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>

class CObjItem;
class CTransitionEffect;

struct SPreviewStep {
    uint64_t generation = 0; // the preview run it belongs to
    int step = 0;
    bool isSource = false; // the key end: the source itself shows, not an image of it
    DibPtr image;          // null: the step shows nothing
    POINT position{};
    int transparency = 0; // 0 opaque .. 255 invisible
    DibPtr shadow;
    POINT shadowPosition{};
    int shadowThreshold = 0;

    // Shadow, then image, onto the destination placed at dstPos, at the zoom (as an item draws).
    void Draw(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const;
};
using PreviewStepPtr = std::unique_ptr<SPreviewStep>;

// The step item as a preview step: copies of its drawable's image and shadow with their places
// and thresholds; an empty step for null. Throws std::bad_alloc when memory runs out.
PreviewStepPtr PreviewStepFromItem(const CObjItem* item);

// Step 0 .. n of the item's transition of the source (see GetEffectStepItem), rendered by the
// item, as a preview step; an empty step when it shows nothing or memory runs out. Item and
// source must be used by this thread alone while it runs.
PreviewStepPtr RenderPreviewStep(CTransitionEffect& item, CObjItem& source, int step, int n);

// A copy of the source (count 0) that shares nothing with it: an image drawable holding a copy
// of the source's image, with its shadow settings and its own shadow. Null without an image;
// throws std::bad_alloc when memory runs out.
CObjItem* NewPrivateSourceCopy(const CObjItem& source);
