/*
 * Gives the vector tests a rectangle path to draw and a way to measure whatever a vertex source
 * produces.
 */
#pragma once

#include "qel/vector/QelVectorRender.h"

namespace qeltest {

// Closed polygon of the rectangle, clockwise on screen.
inline void AddRect(QelVecLib::CQelPathStorage& path, double x1, double y1, double x2, double y2) {
    path.move_to(x1, y1);
    path.line_to(x2, y1);
    path.line_to(x2, y2);
    path.line_to(x1, y2);
    path.close_polygon();
}

// Bounds of every vertex a source yields.
template <class VertexSource>
bool Bounds(VertexSource& vs, double& x1, double& y1, double& x2, double& y2) {
    vs.rewind(0);
    bool any = false;
    double x, y;
    unsigned cmd;
    while (!agg::is_stop(cmd = vs.vertex(&x, &y))) {
        // Closing commands carry no point, so their coordinates must not widen the bounds.
        if (!agg::is_vertex(cmd))
            continue;
        // The first vertex sets all four bounds; a source without vertices returns false and
        // leaves them untouched.
        if (!any) {
            x1 = x2 = x;
            y1 = y2 = y;
            any = true;
        }
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
    return any;
}

} // namespace qeltest
