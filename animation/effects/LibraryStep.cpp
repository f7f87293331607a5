/*
 * Allocates the image a library effect draws one step on, sized from the source's header and owned
 * by the returned pointer.
 */
#include "animation/effects/LibraryStep.h"

#include "dib/Compositing.h"

DibPtr NewClearWhiteDib(int width, int height) {
    return DibPtr(CreateSolidDib(width, height, 0xFFFFFF, 0));
}

DibPtr NewClearBlackDib(int width, int height) {
    return DibPtr(CreateTransparentDib(width, height));
}

DibPtr NewStepDestination(BITMAPINFOHEADER* source, EStepDestination kind) {
    switch (kind) {
    case EStepDestination::ClearWhite:
        return NewClearWhiteDib(source->biWidth, source->biHeight);
    case EStepDestination::ClearBlack:
        return NewClearBlackDib(source->biWidth, source->biHeight);
    case EStepDestination::Copy:
        return DibPtr(CopyDib(source));
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return nullptr;
}
