/*
 * Cuts a segment by narrowing its parameter range, 0 at the first point and 1 at the second,
 * against each side of the box in turn.
 */
#include "qel/vector/SegmentClip.h"

#include <algorithm>

bool ClipSegmentToBox(double& x0, double& y0, double& x1, double& y1, double left, double top,
                      double right, double bottom) {
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the whole segment lies on one side of it, and dividing by p would
        // fail.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both new ends are measured from the old start, which the next lines overwrite.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}
