// The image-step items drawn by the effects library's block and line reveals: "Quarters Slider",
// "Blinds", "Dissolve", "Mosaic", "Random Squares" and "Random Bars".
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CQuartersSliderTransition : public CImageStepTransition {
public:
    CQuartersSliderTransition();
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};

class CBlindsTransition : public CImageStepTransition {
public:
    CBlindsTransition();
    // With option bit 0x80 slats across the width of the first size, else rows of the second.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nColumnSlatPercent = 10; // of the width, with bit 0x80
    int m_nRowSlatPercent = 10;    // of the height, without it
};

class CDissolveTransition : public CImageStepTransition {
public:
    CDissolveTransition();
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};

class CMosaicTransition : public CImageStepTransition {
public:
    CMosaicTransition();
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nLargestBlock = 40; // pixels
};

class CRandomSquaresTransition : public CImageStepTransition {
public:
    CRandomSquaresTransition();
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nFieldSize = 8; // pixels
};

class CRandomBarsTransition : public CImageStepTransition {
public:
    CRandomBarsTransition();
    // Random rows without option bit 0x80, random columns with it.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};
