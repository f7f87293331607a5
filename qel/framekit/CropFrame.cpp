/*
 * Cuts a rectangle out of a frame and its optional mask into new images, after clipping the
 * rectangle to the frame.
 */
#include "qel/framekit/CropFrame.h"

#include "qel/framekit/FrameKitDib.h"

#include <algorithm>

BOOL CropFrame(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, const RECT& region,
               DibPtr& outColour, DibPtr& outMask) {
    // Cleared first, so every failure leaves both null. The sources must not be owned by these
    // two, as the reset would free them.
    outColour.reset();
    outMask.reset();
    if (!FrameKit::IsFrameDib(colour) || (mask && !FrameKit::IsMaskOf(mask, colour)))
        return FALSE;
    const LONG left = std::max<LONG>(region.left, 0), top = std::max<LONG>(region.top, 0);
    const LONG right = std::min(region.right, colour->biWidth);
    const LONG bottom = std::min(region.bottom, colour->biHeight);
    // Nothing is left when the region is empty or lies outside. For a frame 8 wide, -5 to 10
    // becomes 0 to 8.
    if (left >= right || top >= bottom)
        return FALSE;
    const int width = right - left, height = bottom - top;
    DibPtr newColour = FrameKit::CreateDibLike(colour, width, height);
    if (!newColour)
        return FALSE;
    FrameKit::CopyDibBlock(colour, left, top, newColour.get(), 0, 0, width, height);
    if (mask) {
        DibPtr newMask = FrameKit::CreateMaskDib(width, height, false);
        if (!newMask)
            return FALSE;
        FrameKit::CopyDibBlock(mask, left, top, newMask.get(), 0, 0, width, height);
        outMask = std::move(newMask);
    }
    outColour = std::move(newColour);
    return TRUE;
}
