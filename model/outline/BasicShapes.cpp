// Figures of the rectangle, ellipse, arrows and diamond.
#include "model/outline/OutlineGeometry.h"
#include "model/outline/PlainShapes.h"

#include <numbers>

void CRectanglePathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom();
    // Runs down the left side first, so with positive sides it winds counter-clockwise on screen,
    // opposite to the arrows and the diamond below. The order of the points matters wherever a
    // fill depends on direction.
    AddClosedFigure(path, {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}});
}

void CEllipsePathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    // The radii are half the sides: a 100 by 60 box gives 50 and 30, swept through one full turn.
    QelVecLib::CQelArc arc(CenterX(), CenterY(), m_dWidth / 2, m_dHeight / 2, 0.0,
                           2 * std::numbers::pi, true);
    JoinPath(path, arc);
    path.close_polygon();
}

void CArrowUpPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom(), cx = CenterX();
    // The tip is the middle of the top edge: a 100 by 60 box at 0, 0 gives (50, 0), (100, 60), (0,
    // 60) and back to the tip.
    AddClosedFigure(path, {{cx, t}, {r, b}, {l, b}, {cx, t}});
}

void CArrowDownPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom(), cx = CenterX();
    AddClosedFigure(path, {{l, t}, {r, t}, {cx, b}, {l, t}});
}

void CArrowLeftPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom(), cy = CenterY();
    AddClosedFigure(path, {{l, cy}, {r, t}, {r, b}, {l, cy}});
}

void CArrowRightPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom(), cy = CenterY();
    AddClosedFigure(path, {{l, t}, {r, cy}, {l, b}, {l, t}});
}

void CDiamondPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom();
    const double cx = CenterX(), cy = CenterY();
    // Joins the middles of the four sides, clockwise from the top.
    AddClosedFigure(path, {{cx, t}, {r, cy}, {cx, b}, {l, cy}, {cx, t}});
}
