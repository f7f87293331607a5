// The aligned items that render by themselves: "Expand" (the source scaled up from a corner),
// "Crush" (squeezed towards its vertical middle line) and "Crush Reveal" (its middle strip
// revealed in place, widening to both sides).
#pragma once

#include "animation/effects/AlignedStepTransition.h"

class CExpandTransition : public CAlignedStepTransition {
public:
    CExpandTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CExpandTransition>(*this);
    }
    // The source scaled to round(W t) x round(H t); null when a side is below 1.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Kept at the mode's corner: 0 top-left (and others), 1 top-right, 2 bottom-right, 3
    // bottom-left.
    void AlignStepItem(const CObjItem* source, CObjItem* step) override;

    int m_nMode = 0;
};

class CCrushTransition : public CAlignedStepTransition {
public:
    CCrushTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CCrushTransition>(*this);
    }
    // The source scaled to round(W t) x H; null when narrower than 1.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Centred on the source's middle column (whole halves).
    void AlignStepItem(const CObjItem* source, CObjItem* step) override;

protected:
    explicit CCrushTransition(const char* name);
};

class CCrushRevealTransition : public CCrushTransition {
public:
    CCrushRevealTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CCrushRevealTransition>(*this);
    }
    // The middle round(W t) columns of the source on clear white, from column (W - w) / 2;
    // null when narrower than 1.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Moved by (W - w) / 2, the column the strip was cut at, so the strip stays in place for
    // odd widths too (the whole halves of Crush would shift it by a pixel).
    void AlignStepItem(const CObjItem* source, CObjItem* step) override;
};
