/*
 * Builds the outlines that the three grid wipes reveal at progress t. The grid base class calls
 * BuildCellPath once per cell, and each override appends one closed shape round the cell's centre
 * to the shared path. The shapes are sized from m_nCellSize and not from the rectangle, which
 * supplies the centre only.
 */
#include "animation/effects/GridWipeItems.h"

#include <numbers>

using QelVecLib::CQelPathStorage;

namespace {

constexpr int kDefaultCellSize = 12;

void CellCentre(const RECT* cell, double& cx, double& cy) {
    // The sum is made in double, so it cannot overflow a LONG and keeps half pixels: edges 0 and 5
    // give 2.5.
    cx = (double(cell->left) + cell->right) / 2;
    cy = (double(cell->top) + cell->bottom) / 2;
}

} // namespace

CSquaresTransition::CSquaresTransition()
    : CGridWipeTransition("Squares", EffectFlags::kDefault, 156, kDefaultCellSize) {}

void CSquaresTransition::BuildCellPath(CQelPathStorage& path, const RECT* cell, const double& t) {
    double cx, cy;
    CellCentre(cell, cx, cy);
    const double half = m_nCellSize * t / 2;
    path.move_to(cx - half, cy - half);
    path.line_to(cx + half, cy - half);
    path.line_to(cx + half, cy + half);
    path.line_to(cx - half, cy + half);
    path.close_polygon();
}

CCirclesTransition::CCirclesTransition()
    : CGridWipeTransition("Circles", EffectFlags::kDefault, 156, kDefaultCellSize) {}

void CCirclesTransition::BuildCellPath(CQelPathStorage& path, const RECT* cell, const double& t) {
    double cx, cy;
    CellCentre(cell, cx, cy);
    // The factor is half the square root of 2, so at t = 1 a 12 pixel cell gets radius 8.49, the
    // distance from its centre to a corner.
    const double radius = m_nCellSize * t * 0.707106781;
    QelVecLib::CQelArc arc(cx, cy, radius, radius, 0, 2 * std::numbers::pi, true);
    QelVecLib::AppendVertices(path, arc);
}

CDiamondsTransition::CDiamondsTransition()
    : CGridWipeTransition("Diamonds", EffectFlags::kDefault, 156, kDefaultCellSize) {}

void CDiamondsTransition::BuildCellPath(CQelPathStorage& path, const RECT* cell, const double& t) {
    double cx, cy;
    CellCentre(cell, cx, cy);
    // A full cell size is needed, not half: a corner of a 12 pixel cell lies 6 + 6 = 12 from the
    // centre along the axes, just on the diamond's edge at t = 1.
    const double d = m_nCellSize * t;
    path.move_to(cx, cy - d);
    path.line_to(cx - d, cy);
    path.line_to(cx, cy + d);
    path.line_to(cx + d, cy);
    path.close_polygon();
}
