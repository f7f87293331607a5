// Cutting a line segment to an axis-aligned box.
#pragma once

// Cuts the segment (x0, y0)-(x1, y1) to the box, edges included (Liang-Barsky); false, the
// points untouched, when nothing of it lies inside.
bool ClipSegmentToBox(double& x0, double& y0, double& x1, double& y1, double left, double top,
                      double right, double bottom);
