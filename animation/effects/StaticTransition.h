// "Static": the source itself in every step, always faded: its fade check is disabled while it
// is selected and its flags keep fading on.
#pragma once

#include "animation/effects/TransitionEffect.h"

class CStaticTransition : public CTransitionEffect {
public:
    CStaticTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CStaticTransition>(*this);
    }

    // The style controls, then the fade check disabled.
    BOOL Activate(CEffectOptionsHost* bar) override;
    // The fade check enabled again.
    BOOL Deactivate(CEffectOptionsHost* bar) override;
    // A copy of the source (the same drawable, place and settings) with the fade transparency.
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
};
