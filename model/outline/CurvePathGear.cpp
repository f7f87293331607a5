/*
 * Builds a Bezier curve from its stored points in a scratch path, flattens it to line segments and
 * appends those to the caller's path. The bounds take the same route and measure the flattened
 * lines, so they follow the drawn curve, not its control points.
 */
#include "model/outline/CurvePathGear.h"

#include "model/outline/OutlineGeometry.h"

namespace {

// Appends the flattened curve of `curve` (a path holding one move-to and one curve command) as
// it comes from the converter: a move-to, then line-tos.
void AddFlattened(QelVecLib::CQelPathStorage& path, QelVecLib::CQelPathStorage& curve) {
    QelVecLib::CQelConvCurve<QelVecLib::CQelPathStorage> flat(curve);
    path.concat_path(flat);
}

SDoublePoint Midpoint(const SDoublePoint& a, const SDoublePoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

void CCurve3PathGear::ResetControlPoint() {
    // With the control on the midpoint the curve is a straight line: (0, 0) to (10, 20) puts it at
    // (5, 10).
    Control() = Midpoint(Start(), End());
}

void CCurve3PathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    QelVecLib::CQelPathStorage curve;
    curve.move_to(Start().x, Start().y);
    curve.curve3(Control().x, Control().y, End().x, End().y);
    AddFlattened(path, curve);
}

double* CCurve3PathGear::GetBounds(double out[4]) const {
    // A fresh path, so that nothing but this curve is measured.
    QelVecLib::CQelPathStorage path;
    AddToPath(path);
    return GetPathBounds(path, out);
}

void CCurve4PathGear::ResetControlPoints() {
    Control1() = Control2() = Midpoint(Start(), End());
}

void CCurve4PathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    QelVecLib::CQelPathStorage curve;
    curve.move_to(Start().x, Start().y);
    curve.curve4(Control1().x, Control1().y, Control2().x, Control2().y, End().x, End().y);
    AddFlattened(path, curve);
}

double* CCurve4PathGear::GetBounds(double out[4]) const {
    QelVecLib::CQelPathStorage path;
    AddToPath(path);
    return GetPathBounds(path, out);
}
