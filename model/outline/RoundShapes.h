// The preset shapes with rounded corners: Round Rectangle and Pill. Both add a roundness, a
// percentage of the shorter box side, and build the same figure.
#pragma once

#include "model/outline/ShapePathGear.h"

class CRoundShapePathGear : public CShapePathGear {
public:
    double m_dRoundness;

    // The rectangle when roundness is not above kGeomEpsilon; else a rounded rectangle of
    // radius min(width, height) x roundness / 100.
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;

protected:
    CRoundShapePathGear(int kind, double roundness)
        : CShapePathGear(kind), m_dRoundness(roundness) {}

    BOOL LoadExtra(CFile& file) override;
    void SaveExtra(CFile& file) const override;
    void CopyExtra(const CShapePathGear& other) override;
};

class CRoundRectPathGear : public CRoundShapePathGear {
public:
    static constexpr double kDefaultRoundness = 20.0;
    CRoundRectPathGear() : CRoundShapePathGear(PathGearType::RoundRect, kDefaultRoundness) {}
    CPathGear* Clone() const override { return new CRoundRectPathGear(*this); }

protected:
    EDimensionPage GetDimensionPage() const override { return EDimensionPage::RoundRectDimension; }
};

class CPillPathGear : public CRoundShapePathGear {
public:
    static constexpr double kDefaultRoundness = 50.0;
    CPillPathGear() : CRoundShapePathGear(PathGearType::Pill, kDefaultRoundness) {}
    CPathGear* Clone() const override { return new CPillPathGear(*this); }
};
