// The aligned family: the step image keeps no fixed place in the source's rectangle, so the item
// places the step item itself before it is cropped to its visible pixels.
#pragma once

#include "animation/effects/TransitionEffect.h"

class CAlignedStepTransition : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    // The image of RenderImage at the step's progress at the source's place, moved by
    // AlignStepItem, then cropped to its pixels with alpha; null when it has none.
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
    // Moves the step item (still showing its uncropped image) to its place beside the source.
    virtual void AlignStepItem(const CObjItem* source, CObjItem* step) = 0;
};

// Width and height of an item's drawable image; 0 without one.
void GetItemImageSize(const CObjItem* item, int& width, int& height);
