// The image-step items drawn by the effects library's block and line reveals: "Quarters Slider",
// "Blinds", "Dissolve", "Mosaic", "Random Squares" and "Random Bars".
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CQuartersSliderTransition : public CImageStepTransition {
public:
    CQuartersSliderTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CQuartersSliderTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};

class CBlindsTransition : public CImageStepTransition {
public:
    CBlindsTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CBlindsTransition>(*this);
    }
    // With option bit 0x80 slats across the width of the first size, else rows of the second.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nColumnSlatPercent = 10; // of the width, with bit 0x80
    int m_nRowSlatPercent = 10;    // of the height, without it
};

class CDissolveTransition : public CImageStepTransition {
public:
    CDissolveTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CDissolveTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};

class CMosaicTransition : public CImageStepTransition {
public:
    CMosaicTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CMosaicTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nLargestBlock = 40; // pixels
};

class CRandomSquaresTransition : public CImageStepTransition {
public:
    CRandomSquaresTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CRandomSquaresTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nFieldSize = 8; // pixels
};

class CRandomBarsTransition : public CImageStepTransition {
public:
    CRandomBarsTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CRandomBarsTransition>(*this);
    }
    // Random rows without option bit 0x80, random columns with it.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};
