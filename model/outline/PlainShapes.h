// The preset shapes that are a box and nothing more: each builds one closed figure in the box.
#pragma once

#include "model/outline/ShapePathGear.h"

// Declares a preset shape class that adds only its figure.
#define VANTORA_PLAIN_SHAPE(ClassName, Kind)                                                       \
    class ClassName : public CShapePathGear {                                                      \
    public:                                                                                        \
        ClassName() : CShapePathGear(Kind) {}                                                      \
        void AddToPath(QelVecLib::CQelPathStorage& path) const override;                           \
        CPathGear* Clone() const override { return new ClassName(*this); }                         \
    };

VANTORA_PLAIN_SHAPE(CRectanglePathGear, PathGearType::Rectangle)
VANTORA_PLAIN_SHAPE(CEllipsePathGear, PathGearType::Ellipse)
VANTORA_PLAIN_SHAPE(CArrowUpPathGear, PathGearType::ArrowUp)
VANTORA_PLAIN_SHAPE(CArrowDownPathGear, PathGearType::ArrowDown)
VANTORA_PLAIN_SHAPE(CArrowLeftPathGear, PathGearType::ArrowLeft)
VANTORA_PLAIN_SHAPE(CArrowRightPathGear, PathGearType::ArrowRight)
VANTORA_PLAIN_SHAPE(CDiamondPathGear, PathGearType::Diamond)
VANTORA_PLAIN_SHAPE(CHexagonPathGear, PathGearType::Hexagon)
VANTORA_PLAIN_SHAPE(COctagonPathGear, PathGearType::Octagon)
VANTORA_PLAIN_SHAPE(CHoneycombPathGear, PathGearType::Honeycomb)
VANTORA_PLAIN_SHAPE(CHeptagonPathGear, PathGearType::Heptagon)
VANTORA_PLAIN_SHAPE(CPentagonPathGear, PathGearType::Pentagon)

#undef VANTORA_PLAIN_SHAPE

// Five-pointed star on the Pentagon's outer points. Its inner points are chord intersections,
// undefined when the box has no width or no height: such a star builds no path and is empty.
class CStarPathGear : public CShapePathGear {
public:
    CStarPathGear() : CShapePathGear(PathGearType::Star) {}
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    CPathGear* Clone() const override { return new CStarPathGear(*this); }
    BOOL IsEmpty() const override;

    // The ten figure points A, I1, P, I2, Q, I3, S, I4, U, I5 in banner pixels; false when an
    // inner point is undefined.
    bool GetFigure(double xs[10], double ys[10]) const;
};
