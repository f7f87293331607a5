// "Move Slider": the object slides in from, or out to, the point one image size away in the
// direction of the angle. In object mode it slides within its own rectangle.
#pragma once

#include "animation/effects/TransitionEffect.h"

class CMoveSliderTransition : public CTransitionEffect {
public:
    CMoveSliderTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CMoveSliderTransition>(*this);
    }

    // A copy of the source at the step's place (faded with the fade bit); in object mode cut to
    // the source's rectangle, null when it has left it.
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
    // Where the slide ends for an item at (x, y) of w x h: one image size away along the angle,
    // shortened to the nearer of the two sides (y up for the angle).
    POINT GetSlideEndPoint(POINT position, int width, int height) const;
    // The position of step i of n between the item at position and the end point.
    POINT GetStepPosition(POINT position, POINT end, int i, int n) const;

    int m_nAngle = 0; // degrees
};
