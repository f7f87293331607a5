// How the items that wrap an effect class of the effects library render a step image: a
// destination of the source's size (clear white, clear black, or a copy of the source), one
// DoRender of an effect object made with its constructor, and the destination handed back.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

// Every pixel colour 0xFFFFFF with alpha 0.
DibPtr NewClearWhiteDib(int width, int height);
// Every byte 0.
DibPtr NewClearBlackDib(int width, int height);

enum class EStepDestination { ClearWhite, ClearBlack, Copy };

// A destination of the source's size of that kind; null when memory runs out.
DibPtr NewStepDestination(BITMAPINFOHEADER* source, EStepDestination kind);

// The destination rendered by the effect at progress p; null when it cannot be allocated.
template <class Effect>
BITMAPINFOHEADER* RenderLibraryStep(Effect&& effect, BITMAPINFOHEADER* source,
                                    EStepDestination kind, double p) {
    DibPtr destination = NewStepDestination(source, kind);
    if (!destination)
        return nullptr;
    effect.DoRender(destination.get(), source, p);
    return destination.release();
}
