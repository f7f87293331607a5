// Geometry for playing metafiles: figures as point lists, flattened ellipses, rounded
// rectangles and Bezier curves, clipping to a box, and the orientation that lets a non-zero
// rasteriser fill nested polygons as the alternate (even-odd) rule would.
#pragma once

#include <vector>

namespace QelFormats {

struct PointD {
    double x = 0;
    double y = 0;
};
using PointList = std::vector<PointD>;

struct Figure {
    PointList points;
    bool closed = false;
};

struct BoxD {
    double left, top, right, bottom;
};

// Number of segments that keeps a flattened arc of radius r (pixels) within a tenth of a pixel.
int ArcSegments(double radiusPixels);

// Closed ellipse inscribed in the box, as segments points.
void AppendEllipse(PointList& out, const BoxD& box, int segments);
// Rectangle with corners cut by quarter ellipses of the given full width and height.
void AppendRoundRect(PointList& out, const BoxD& box, double cornerWidth, double cornerHeight,
                     int segmentsPerCorner);
// Cubic Bezier from p0 (not appended) through c1, c2 to p3 in segments steps.
void AppendBezier(PointList& out, PointD p0, PointD c1, PointD c2, PointD p3, int segments);

// The part of a closed polygon inside the box (Sutherland-Hodgman); may come back empty.
PointList ClipPolygon(const PointList& polygon, const BoxD& box);
// The pieces of an open (or, when closed, wrapped) polyline inside the box.
std::vector<PointList> ClipPolyline(const PointList& line, bool closed, const BoxD& box);

// Reverses polygons so that those nested at an even depth run one way and those at an odd depth
// the other; skipped when the work would exceed a fixed budget.
void OrientForEvenOdd(std::vector<PointList>& polygons);

} // namespace QelFormats
