// The grid wipes: "Squares", "Circles" and "Diamonds" grow one shape in the middle of every
// square cell of the image until the cells are covered.
#pragma once

#include "animation/effects/ImageStepTransition.h"

class CSquaresTransition : public CGridWipeTransition {
public:
    CSquaresTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CSquaresTransition>(*this);
    }
    // The square of half side s t / 2 on the cell's centre.
    void BuildCellPath(QelVecLib::CQelPathStorage& path, const RECT* cell,
                       const double& t) override;
};

class CCirclesTransition : public CGridWipeTransition {
public:
    CCirclesTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CCirclesTransition>(*this);
    }
    // The circle of radius s t / sqrt 2 round the cell's centre: it covers the cell at t = 1.
    void BuildCellPath(QelVecLib::CQelPathStorage& path, const RECT* cell,
                       const double& t) override;
};

class CDiamondsTransition : public CGridWipeTransition {
public:
    CDiamondsTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CDiamondsTransition>(*this);
    }
    // The diamond of half diagonals s t on the cell's centre.
    void BuildCellPath(QelVecLib::CQelPathStorage& path, const RECT* cell,
                       const double& t) override;
};
