// The image-step items drawn by the effects library's path wipes: "Rotate Rectangle", "Clocks",
// "Sweep" and "Eye Open".
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CRotateRectangleTransition : public CImageStepTransition {
public:
    CRotateRectangleTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CRotateRectangleTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    BYTE m_byReverse = 1; // not 0: the rectangle turns counter-clockwise
};

class CClocksTransition : public CImageStepTransition {
public:
    CClocksTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CClocksTransition>(*this);
    }
    // Clear black; the grid is held to at most 10 x 10 clocks, the most its page offers.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nColumns = 1;
    int m_nRows = 1;
    BYTE m_byCounterTurn = 1;
};

class CSweepTransition : public CImageStepTransition {
public:
    CSweepTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CSweepTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;

    int m_nAngle = 270; // degrees
};

class CEyeOpenTransition : public CImageStepTransition {
public:
    CEyeOpenTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CEyeOpenTransition>(*this);
    }
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
};
