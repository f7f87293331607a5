// The aligned items drawn by the effects library: "Slide Roll", "Flip 3D" and "Rotate". Their
// step images shrink or turn away from a side, which AlignStepItem keeps in place.
#pragma once

#include "animation/effects/AlignedStepTransition.h"

class CSlideRollTransition : public CAlignedStepTransition {
public:
    CSlideRollTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CSlideRollTransition>(*this);
    }
    // The part still flat plus the roll, on clear black of the size the roll gives for t; null
    // when that size has no pixels.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Rolled from the right (2) or the bottom (3): the step keeps the source's right or bottom
    // edge.
    void AlignStepItem(const CObjItem* source, CObjItem* step) override;

    double m_dSize = 0.1; // the largest roll, as a fraction of the image
    int m_nSide = 0;      // the side it rolls from: 0 left, 1 top, 2 right, 3 bottom
};

class CFlip3DTransition : public CAlignedStepTransition {
public:
    CFlip3DTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CFlip3DTransition>(*this);
    }
    // Turned about the vertical axis with option bit 0x80, reversed with 0x100.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Centred across the axis of the turn.
    void AlignStepItem(const CObjItem* source, CObjItem* step) override;
};

class CRotateTransition : public CAlignedStepTransition {
public:
    CRotateTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CRotateTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Type 0 keeps the bottom edge, 1 the bottom-right corner, 2 the right edge; others stay.
    void AlignStepItem(const CObjItem* source, CObjItem* step) override;

    int m_nType = 3; // the corner it turns about
};
