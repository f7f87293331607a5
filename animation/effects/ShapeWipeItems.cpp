/*
 * Builds the outline of the revealed area for one step, in source pixels, as closed figures
 * appended to the given path. Growing shapes take their size from t; with the option bit the whole
 * image is outlined and a shape sized by 1 - t is cut out of it, which works only because the two
 * figures turn in opposite directions. The wedge is computed for an arbitrary box, so one routine
 * serves both the whole image and a single grid cell.
 */
#include "animation/effects/ShapeWipeItems.h"

#include "model/outline/OutlineGeometry.h"

#include <algorithm>
#include <numbers>

using QelVecLib::CQelArc;
using QelVecLib::CQelPathStorage;

namespace {

// An ellipse with half axes W / 2 and H / 2 only touches the edges. Enlarged by the square root of
// 2 it passes through the corners, since 1/2 + 1/2 = 1 in its equation, so t = 1 covers the image.
constexpr double kSqrt2 = 1.414213562;
// The page's largest grid: the cells grow with its square.
constexpr int kMostTriangleCells = 21;

void AddEllipse(CQelPathStorage& path, double cx, double cy, double rx, double ry) {
    CQelArc arc(cx, cy, rx, ry, 0, 2 * std::numbers::pi, true);
    QelVecLib::AppendVertices(path, arc);
}

// The whole image with its turn reversed, so that a shape added after it is a hole.
void AddReversedFrame(CQelPathStorage& path, double W, double H) {
    // Taken before the frame is added, so that the reversal starts at the frame's own first vertex
    // and leaves earlier figures as they are.
    const unsigned start = path.total_vertices();
    AddClosedFigure(path, {{0, 0}, {W, 0}, {W, H}, {0, H}});
    path.invert_polygon(start);
}

} // namespace

void AddRevealWedge(CQelPathStorage& path, int mode, double left, double top, double right,
                    double bottom, double t) {
    // The factor 2 is what fills the box at t = 1. For mode 0 in a 100 x 60 box the base then runs
    // from -30 to 90 and the apex lies at x = 200, so at x = 100 the wedge is still 60 high. From
    // t = 0.5 on the outline can leave the box.
    const double w = right - left, h = bottom - top;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    switch (mode) {
    case 0:
        AddClosedFigure(path, {{left, cy - h * t}, {left, cy + h * t}, {left + 2 * w * t, cy}});
        break;
    case 1:
        AddClosedFigure(path, {{cx - w * t, top}, {cx + w * t, top}, {cx, top + 2 * h * t}});
        break;
    case 2:
        AddClosedFigure(path, {{right, cy - h * t}, {right, cy + h * t}, {right - 2 * w * t, cy}});
        break;
    default:
        AddClosedFigure(path,
                        {{cx - w * t, bottom}, {cx + w * t, bottom}, {cx, bottom - 2 * h * t}});
        break;
    }
}

CEllipseTransition::CEllipseTransition() : CShapeWipeTransition("Ellipse", 0x80D7, 154) {}

void CEllipseTransition::BuildWipePath(CQelPathStorage& path, BITMAPINFOHEADER* source,
                                       const double& t) {
    const double W = source->biWidth, H = source->biHeight;
    if (!HasFlags(EffectFlags::kOption1)) {
        AddEllipse(path, W / 2, H / 2, kSqrt2 * W * t / 2, kSqrt2 * H * t / 2);
        return;
    }
    // The hole starts out through the corners at t = 0, with nothing of the edges shown, and has
    // no size left at t = 1.
    AddReversedFrame(path, W, H);
    AddEllipse(path, W / 2, H / 2, kSqrt2 * W * (1 - t) / 2, kSqrt2 * H * (1 - t) / 2);
}

CDiamondTransition::CDiamondTransition()
    : CShapeWipeTransition("Diamond", EffectFlags::kDefault, 155) {}

void CDiamondTransition::BuildWipePath(CQelPathStorage& path, BITMAPINFOHEADER* source,
                                       const double& t) {
    const double W = source->biWidth, H = source->biHeight;
    // These are half diagonals, not sides. A 200 x 100 image has its diamond touching the middle
    // of all four edges at t = 0.5 and reaching the corners at t = 1.
    double w = W * t, h = H * t;
    if (HasFlags(EffectFlags::kOption1)) {
        // The frame turns the other way from the diamond, which makes the diamond a hole.
        AddClosedFigure(path, {{0, 0}, {W, 0}, {W, H}, {0, H}});
        w = W * (1 - t);
        h = H * (1 - t);
    }
    AddClosedFigure(
        path, {{W / 2, H / 2 - h}, {W / 2 - w, H / 2}, {W / 2, H / 2 + h}, {W / 2 + w, H / 2}});
}

CRevealVTransition::CRevealVTransition()
    : CShapeWipeTransition("Reveal V", EffectFlags::kDefault, 163) {}

void CRevealVTransition::BuildWipePath(CQelPathStorage& path, BITMAPINFOHEADER* source,
                                       const double& t) {
    AddRevealWedge(path, m_nMode, 0, 0, source->biWidth, source->biHeight, t);
}

CTrianglesTransition::CTrianglesTransition()
    : CShapeWipeTransition("Triangles", EffectFlags::kDefault, 164) {}

void CTrianglesTransition::BuildWipePath(CQelPathStorage& path, BITMAPINFOHEADER* source,
                                         const double& t) {
    if (m_nCells < 1)
        return;
    const int k = std::min(m_nCells, kMostTriangleCells);
    // Cell sizes stay fractional so that the grid fills the image exactly: 100 pixels in 3 cells
    // gives 33.33 each, with no strip left over.
    const double cw = double(source->biWidth) / k, ch = double(source->biHeight) / k;
    for (int row = 0; row < k; ++row) {
        const double y0 = row * ch;
        for (int column = 0; column < k; ++column) {
            const double x0 = column * cw;
            AddCellTriangle(path, x0, y0, x0 + cw, y0 + ch, t);
        }
    }
}

void CTrianglesTransition::AddCellTriangle(CQelPathStorage& path, double x0, double y0, double x1,
                                           double y1, const double& t) const {
    AddRevealWedge(path, m_nDirection, x0, y0, x1, y1, t);
}
