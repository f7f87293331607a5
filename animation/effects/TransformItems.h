// The image-step items drawn by the effects library's geometric transforms: "Turn Page", "Wave",
// "Gate 3D" and "Rotate 3D".
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CTurnPageTransition : public CImageStepTransition {
public:
    CTurnPageTransition();
    // The page turned away by 1 - t on clear white.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};

class CWaveTransition : public CImageStepTransition {
public:
    CWaveTransition();
    // Rows displaced by the wave at 1 - t on clear white.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nAmplitude = 30;
};

class CGate3DTransition : public CImageStepTransition {
public:
    CGate3DTransition();
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nType = 0; // hinge edge: 0 left, 1 top, 2 right, 3 bottom
};

class CRotate3DTransition : public CImageStepTransition {
public:
    CRotate3DTransition();
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nType = 0; // style 0..7
};
