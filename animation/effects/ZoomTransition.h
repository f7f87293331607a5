// "Zoom": the effects library's zoom steps. Zooming in (option bit 0x80) shows the source
// magnified about its centre by a whole factor falling towards 1; zooming out shows it shrunk
// into a smaller image centred on the source.
#pragma once

#include "animation/effects/TransitionEffect.h"

class CZoomTransition : public CTransitionEffect {
public:
    CZoomTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CZoomTransition>(*this);
    }
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
};

// The size of the zoomed-out step image for the progress: each side floor(side x t + 0.5), at
// least 1 (and at most the side).
SIZE GetZoomOutSize(int width, int height, double t);
