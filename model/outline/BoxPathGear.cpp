/*
 * Places eight resize handles on an outline's box and turns a handle drag into a new scale and
 * position. Both directions start from GetHandleBox, so a derived outline that overrides it
 * changes drawing and dragging together.
 */
#include "model/outline/BoxPathGear.h"

#include "model/outline/OutlineGeometry.h"

int CBoxPathGear::GetHandleCount() const {
    return HasHandleBox() ? 8 : 0;
}

CBoxPathGear::SHandleBox CBoxPathGear::GetHandleBox(double scaleX, double scaleY) const {
    SHandleBox h;
    GetBounds(h.box);
    h.scaleX = scaleX;
    h.scaleY = scaleY;
    h.width = h.box[2] - h.box[0];
    h.height = h.box[3] - h.box[1];
    return h;
}

void CBoxPathGear::GetHandlePoints(const double* scaleX, const double* scaleY, const double* angle,
                                   double* xs, double* ys) const {
    if (!HasHandleBox())
        return;
    const SHandleBox h = GetHandleBox(*scaleX, *scaleY);
    double hx[8], hy[8];
    GetBoxHandlePoints(h.box, h.scaleX, h.scaleY, *angle, hx, hy);
    for (int i = 0; i < 8; ++i) {
        xs[i] = hx[i] + h.offsetX;
        ys[i] = hy[i] + h.offsetY;
    }
}

void CBoxPathGear::SetHandle(int index, double* scaleX, double* scaleY, const double* angle,
                             const double* x, const double* y) {
    if (!HasHandleBox())
        return;
    double xs[8], ys[8];
    // The handles must be taken under the old scale, before it is overwritten below, since the
    // drag is measured from them.
    GetHandlePoints(scaleX, scaleY, angle, xs, ys);
    const auto drag = DragBoxHandle(xs, ys, index, *x, *y);
    if (!drag)
        return;
    const SHandleBox h = GetHandleBox(*scaleX, *scaleY);
    // A flat side (collinear points, one straight stroke) cannot be scaled: keep its scale
    // rather than divide by 0.
    if (h.width >= kGeomEpsilon)
        *scaleX = drag->width / h.width;
    if (h.height >= kGeomEpsilon)
        *scaleY = drag->height / h.height;
    MoveBoxTo(drag->left, drag->top);
}
