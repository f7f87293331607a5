// Small geometry shared by the item and the frame: positions offset without overflow, the
// transparency held to its range, and the rotation handle's place.
#pragma once

#include "model/object/ObjItem.h"

#include <algorithm>
#include <cstdint>

// a + b held within the range of a 32-bit coordinate.
inline LONG AddClamped(int64_t a, int64_t b) {
    return static_cast<LONG>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Moves the item's outline by a step of any size two 32-bit positions can differ by.
void OffsetOutlineBy(CObjItem& item, int64_t dx, int64_t dy);
// Sets the item's position and moves its outline by the change.
void MoveItemTo(CObjItem& item, int32_t x, int32_t y);
// Adds the step to the item's position, held within the 32-bit range, and moves the outline by
// the step actually applied, so that image and outline stay together at the range's ends.
// Returns that step.
POINT OffsetItem(CObjItem& item, POINT step);

// A transparency from a damaged file is held to 0..255, the range the blends work in.
inline int ClampTransparency(int32_t t) {
    return std::clamp<int32_t>(t, 0, 255);
}

// Where the item's drawable's shadow image lies on the banner: the item position plus the
// shadow offset. The item must have a drawable.
POINT ShadowPosition(const CObjItem& item);

// The effective scale of an integer zoom: n for n >= 1, 1 / n for -n (1 for 0).
double ZoomScale(int zoom);

// The rotation handle of a box: the centre of the scaled bounds and the end of the arm that
// points along the rotation, 30 pixels beyond the box's right edge, in screen pixels.
struct SRotateHandle {
    POINT centre;
    POINT end;
};
SRotateHandle GetRotateHandle(const double bounds[4], double rotationDegrees, double scale,
                              POINT origin);
