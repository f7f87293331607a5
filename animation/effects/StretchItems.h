// The items that scale the source along one axis with steps of their own: "Pull" (the source
// pulled out of one edge by a whole factor), "Stretch Slider" (squeezed towards one edge) and
// "Stretch" (widened about, or squeezed towards, the middle line).
#pragma once

#include "animation/effects/TransitionEffect.h"

class CPullTransition : public CTransitionEffect {
public:
    CPullTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CPullTransition>(*this);
    }
    // The pulled image at the source's place (not cropped).
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
    // The source scaled by the step's whole factor (i + 2 leaving, n - i + 1 entering) along the
    // mode's axis, the mode's edge kept: 0 left, 1 top, 2 right, 3 bottom (others as 0); on
    // clear white of the source's size.
    BITMAPINFOHEADER* RenderPullImage(BITMAPINFOHEADER* source, int i, int n) const;

    int m_nMode = 2;
};

class CStretchSliderTransition : public CTransitionEffect {
public:
    CStretchSliderTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CStretchSliderTransition>(*this);
    }
    // The squeezed image kept against the mode's edge.
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
    // The source squeezed by t across (modes 0 and 2) or down (1 and 3; others as 0) into a
    // zeroed image of that size; null when a side rounds below 1.
    BITMAPINFOHEADER* RenderSqueezedImage(BITMAPINFOHEADER* source, double t) const;

    int m_nMode = 0; // the edge kept: 0 left, 1 top, 2 right, 3 bottom
};

class CStretchTransition : public CTransitionEffect {
public:
    CStretchTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CStretchTransition>(*this);
    }
    // The stretched image; squeezed steps are centred on the source.
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
    // Option bit 0x100 works across, else down; bit 0x80 widens the source by the step's whole
    // factor about its middle line, else squeezes it by t into floor(side x t) pixels. Null when
    // the squeezed side has no pixel.
    BITMAPINFOHEADER* RenderStretchedImage(BITMAPINFOHEADER* source, double t, int i, int n) const;
};
