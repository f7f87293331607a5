// CBoxPathGear: an outline resized through the element's scale (polygon, text, symbol, image
// frame). Its eight box handles stand on one box of the outline; dragging a handle rewrites the
// scale so that box fills the dragged box, and moves the outline to the dragged box's top-left
// corner. The outline's own geometry keeps its shape.
#pragma once

#include "model/outline/PathGear.h"

class CBoxPathGear : public CPathGear {
public:
    // 8 while the outline has its box, else 0.
    int GetHandleCount() const override;
    // The handles of the box under the scale and angle; nothing without a box.
    void GetHandlePoints(const double* scaleX, const double* scaleY, const double* angle,
                         double* xs, double* ys) const override;
    // Scale := dragged box / the box's size (a side below kGeomEpsilon keeps its scale), then
    // MoveBoxTo the dragged box's top-left corner. Nothing without a box.
    void SetHandle(int index, double* scaleX, double* scaleY, const double* angle, const double* x,
                   const double* y) override;

protected:
    using CPathGear::CPathGear;

    // Where the handles stand: GetBoxHandlePoints(box, scaleX, scaleY, angle), moved by
    // (offsetX, offsetY). width and height are the sizes the element's scale multiplies.
    struct SHandleBox {
        double box[4] = {0, 0, 0, 0};
        double scaleX = 1;
        double scaleY = 1;
        double offsetX = 0;
        double offsetY = 0;
        double width = 0;
        double height = 0;
    };

    // The outline has a box to resize.
    virtual bool HasHandleBox() const = 0;
    // The box under the element's scale; only called while HasHandleBox. By default the bounds,
    // scaled about their top-left corner.
    virtual SHandleBox GetHandleBox(double scaleX, double scaleY) const;
    // Moves the outline so that the box's top-left corner lands on (left, top).
    virtual void MoveBoxTo(double left, double top) = 0;
};
