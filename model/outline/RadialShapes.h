// The preset shapes built around the box centre: Stars, Brust and Gear. They add an inner size
// (a fraction of the half-width and half-height), an angle in degrees and a side count; the Gear
// adds a hole.
#pragma once

#include "model/outline/ShapePathGear.h"

class CRadialShapePathGear : public CShapePathGear {
public:
    static constexpr double kDefaultInnerSize = 0.625;
    static constexpr int kDefaultAngle = 45;
    static constexpr int kDefaultSides = 21;
    // Side counts outside 1 to kMaxSides (only hand-made files hold them) stand for the default.
    static constexpr int kMaxSides = 10000;

    double m_dInnerSize = kDefaultInnerSize;
    int m_nAngle = kDefaultAngle;
    int m_nSides = kDefaultSides;

    // Point on the ellipse of the box scaled by `radius` (1 outer, the inner size inner) at
    // angle theta (radians, counter-clockwise on screen).
    void PointAt(double radius, double theta, double& x, double& y) const;

protected:
    explicit CRadialShapePathGear(int kind) : CShapePathGear(kind) {}

    BOOL LoadExtra(CFile& file) override;
    void SaveExtra(CFile& file) const override;
    void CopyExtra(const CShapePathGear& other) override;
    EDimensionPage GetDimensionPage() const override { return EDimensionPage::StarsDimension; }
};

// The side count to build with: n, or the default when n is out of range.
int EffectiveSideCount(int n, int defaultCount);

// A star of `sides` points alternating inner and outer radius, starting on the inner radius at
// the angle.
class CStarsPathGear : public CRadialShapePathGear {
public:
    CStarsPathGear() : CRadialShapePathGear(PathGearType::Stars) {}
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CStarsPathGear(*this); }
};

// A burst of `sides` scallops: quadratic curves from outer point to outer point, pulled in
// towards the inner radius.
class CBrustPathGear : public CRadialShapePathGear {
public:
    CBrustPathGear() : CRadialShapePathGear(PathGearType::Brust) {}
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CBrustPathGear(*this); }
};

// A gear of `sides` teeth with a polygonal hole running the other way, so a non-zero fill
// leaves it empty. The angle is kept but does not turn the figure.
class CGearPathGear : public CRadialShapePathGear {
public:
    static constexpr int kDefaultHoleSides = 15;
    static constexpr double kDefaultHoleSize = 0.3125;

    int m_nHoleSides = kDefaultHoleSides;
    double m_dHoleSize = kDefaultHoleSize;

    CGearPathGear() : CRadialShapePathGear(PathGearType::Gear) {}
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CGearPathGear(*this); }

protected:
    BOOL LoadExtra(CFile& file) override;
    void SaveExtra(CFile& file) const override;
    void CopyExtra(const CShapePathGear& other) override;
    EDimensionPage GetDimensionPage() const override { return EDimensionPage::GearDimension; }
};
