// The image-step items drawn by the effects library's geometric transforms: "Turn Page", "Wave",
// "Gate 3D" and "Rotate 3D".
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CTurnPageTransition : public CImageStepTransition {
public:
    CTurnPageTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CTurnPageTransition>(*this);
    }
    // The page turned away by 1 - t on clear white.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};

class CWaveTransition : public CImageStepTransition {
public:
    CWaveTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CWaveTransition>(*this);
    }
    // Rows displaced by the wave at 1 - t on clear white.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nAmplitude = 30;
};

class CGate3DTransition : public CImageStepTransition {
public:
    CGate3DTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CGate3DTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nType = 0; // hinge edge: 0 left, 1 top, 2 right, 3 bottom
};

class CRotate3DTransition : public CImageStepTransition {
public:
    CRotate3DTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CRotate3DTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nType = 0; // style 0..7
};
