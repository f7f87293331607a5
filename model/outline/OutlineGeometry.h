// Geometry the outline classes share: path bounds, the eight box handles under the element
// transform and their drag, and joining a vertex source onto a path.
#pragma once

#include "qel/vector/QelVectorRender.h"

#include <agg_basics.h>
#include <agg_math.h>

#include <initializer_list>
#include <optional>
#include <utility>

// (left, top, right, bottom) over the path's vertex commands (stop and end-of-polygon entries
// skipped); (0, 0, 0, 0) for a path without vertices. Returns out.
double* GetPathBounds(const QelVecLib::CQelPathStorage& path, double out[4]);
// The same over the vertices mapped by the matrix.
double* GetPathBounds(const QelVecLib::CQelPathStorage& path,
                      const QelVecLib::CQelTransMatrix& matrix, double out[4]);

// The eight box handles of box (left, top, right, bottom), numbered clockwise from the top-left
// corner, placed by the element transform: scaled by (scaleX, scaleY) about the top-left corner,
// then turned by angle (radians) about the centre of the scaled box.
void GetBoxHandlePoints(const double box[4], double scaleX, double scaleY, double angle,
                        double xs[8], double ys[8]);

// Projection of P on the line through A and B (axis-parallel lines within kGeomEpsilon are
// treated exactly).
void ProjectOnLine(double ax, double ay, double bx, double by, double px, double py, double& rx,
                   double& ry);

// The box, before rotation and in banner units, after dragging handle `index` to (x, y).
struct SBoxDrag {
    double width;
    double height;
    double left;
    double top;
};
// Moves the neighbours of the dragged handle onto the perpendiculars through the new point (and
// a dragged corner onto it) and rebuilds the box from handles 0, 2 and 4. xs/ys are the current
// handles of GetBoxHandlePoints; they are updated. No result for an index outside 0 to 7.
std::optional<SBoxDrag> DragBoxHandle(double xs[8], double ys[8], int index, double x, double y);

// Appends move-to the first point, line-to each further point, then closes the figure.
void AddClosedFigure(QelVecLib::CQelPathStorage& path,
                     std::initializer_list<std::pair<double, double>> pts);

// Appends the closed ring through count points, point(i, x, y) giving point i: move-to the
// first, line-to the others and back to the first, then close. Nothing for count < 1.
template <class PointAt>
void AddClosedRing(QelVecLib::CQelPathStorage& path, int count, PointAt point) {
    double x0 = 0, y0 = 0;
    for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        point(i, x, y);
        if (i == 0) {
            path.move_to(x, y);
            x0 = x, y0 = y;
        } else {
            path.line_to(x, y);
        }
    }
    if (count < 1)
        return;
    path.line_to(x0, y0);
    path.close_polygon();
}

// Appends a vertex source as one pen-down stroke: its move-tos become line-tos, and a first
// vertex within AGG's vertex epsilon of an open figure's last vertex is dropped. After a closed
// figure or on an empty path the first vertex starts a new figure with a move-to.
template <class VertexSource> void JoinPath(QelVecLib::CQelPathStorage& path, VertexSource& vs) {
    double x = 0, y = 0;
    vs.rewind(0);
    unsigned cmd = vs.vertex(&x, &y);
    if (agg::is_stop(cmd))
        return;
    if (agg::is_vertex(cmd)) {
        double x0 = 0, y0 = 0;
        if (agg::is_vertex(path.last_vertex(&x0, &y0))) {
            if (agg::calc_distance(x, y, x0, y0) > agg::vertex_dist_epsilon)
                path.vertices().add_vertex(
                    x, y, agg::is_move_to(cmd) ? unsigned(agg::path_cmd_line_to) : cmd);
        } else {
            path.vertices().add_vertex(x, y, agg::path_cmd_move_to);
        }
    }
    while (!agg::is_stop(cmd = vs.vertex(&x, &y)))
        path.vertices().add_vertex(x, y,
                                   agg::is_move_to(cmd) ? unsigned(agg::path_cmd_line_to) : cmd);
}
