// The image-step items drawn by the effects library's pixel effects: "Light", "Gray", "Emboss",
// "Brightness & Contrast" and "Noise". They change colours, not places: each renders on a copy
// of the source (grey on clear black).
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CLightTransition : public CImageStepTransition {
public:
    CLightTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CLightTransition>(*this);
    }
    // A light band crossing a copy of the source at t.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nBandWidth = 3;
    int m_nGlowWidth = 10;
    int m_nAngle = 135; // degrees
};

class CGrayTransition : public CImageStepTransition {
public:
    CGrayTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CGrayTransition>(*this);
    }
    // Grey fading back to colour; the step of t = 0 is grey by the percent.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nPercent = 100;
};

class CEmbossTransition : public CImageStepTransition {
public:
    CEmbossTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CEmbossTransition>(*this);
    }
    // The embossed source fading back to the source; the step of t = 0 is embossed by the
    // percent.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nPercent = 100;
    int m_nDepth = 100; // the relief's softness; a tenth of it (at least 1) goes to the process
};

class CBrightnessContrastTransition : public CImageStepTransition {
public:
    CBrightnessContrastTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CBrightnessContrastTransition>(*this);
    }
    // From the start brightness and contrast (-100..100, 0 unchanged) back to the source.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nBrightness = 0;
    int m_nContrast = -100;
};

class CNoiseTransition : public CImageStepTransition {
public:
    CNoiseTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CNoiseTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nAmount = 100;
};
