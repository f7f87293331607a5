// The shape wipes that build their outlines themselves: "Ellipse", "Diamond", "Reveal V" and
// "Triangles"; and the wedge of "Reveal V", which "Triangles" and "Tie" share.
#pragma once

#include "animation/effects/ImageStepTransition.h"

// Appends the closed wedge that grows from one edge of the box (left, top, right, bottom) at t:
// mode 0 from the left edge, 1 the top, 2 the right, 3 (and others) the bottom. Its base on
// the edge is 2 t times that edge long, centred on it, and its apex lies 2 t times the box's
// size away from it, on the middle line.
void AddRevealWedge(QelVecLib::CQelPathStorage& path, int mode, double left, double top,
                    double right, double bottom, double t);

class CEllipseTransition : public CShapeWipeTransition {
public:
    CEllipseTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CEllipseTransition>(*this);
    }
    // Without option bit 0x80 an ellipse growing from the centre until it covers the corners;
    // with it the image closing in from the edges round an elliptic hole.
    void BuildWipePath(QelVecLib::CQelPathStorage& path, BITMAPINFOHEADER* source,
                       const double& t) override;
};

class CDiamondTransition : public CShapeWipeTransition {
public:
    CDiamondTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CDiamondTransition>(*this);
    }
    // Without option bit 0x80 a diamond growing from the centre; with it the image round a
    // shrinking diamond hole.
    void BuildWipePath(QelVecLib::CQelPathStorage& path, BITMAPINFOHEADER* source,
                       const double& t) override;
};

class CRevealVTransition : public CShapeWipeTransition {
public:
    CRevealVTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CRevealVTransition>(*this);
    }
    void BuildWipePath(QelVecLib::CQelPathStorage& path, BITMAPINFOHEADER* source,
                       const double& t) override;

    int m_nMode = 3; // the edge: 0 left, 1 top, 2 right, 3 bottom
};

class CTrianglesTransition : public CShapeWipeTransition {
public:
    CTrianglesTransition();
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CTrianglesTransition>(*this);
    }
    // k x k cells (none for k below 1, at most 21 a side, the most the page offers), each with
    // the "Reveal V" wedge of the direction.
    void BuildWipePath(QelVecLib::CQelPathStorage& path, BITMAPINFOHEADER* source,
                       const double& t) override;
    void AddCellTriangle(QelVecLib::CQelPathStorage& path, double x0, double y0, double x1,
                         double y1, const double& t) const;

    int m_nCells = 5;     // cells per side
    int m_nDirection = 1; // the wedges' edge, as the "Reveal V" mode
};
