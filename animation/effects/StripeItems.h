// "Stripe" (stripes sliding in alternately from opposite sides) and "Tie" (two "Reveal V" wedges
// from opposite edges), image-step items that render by themselves.
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CStripeTransition : public CImageStepTransition {
public:
    CStripeTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CStripeTransition>(*this);
    }
    // With option bit 0x80 rows of stripes of the height slide in sideways, the even ones from
    // the right; without it columns of stripes of the width slide in, the even ones from below.
    // round(side x t) pixels of each stripe show. Nothing for a stripe size below 1.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nStripeHeight = 2; // pixels, with bit 0x80
    int m_nStripeWidth = 2;  // pixels, without it
};

class CTieTransition : public CImageStepTransition {
public:
    CTieTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CTieTransition>(*this);
    }
    // With option bit 0x80 the wedges grow from the left and right edges, without it from the
    // top and bottom.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};
