// Where a paint's gradient lies on its gradient image: the start and end of a linear or
// reflected gradient, the centre, angle and radius of the others, in pixel coordinates of the
// image (x right, y down from the top-left pixel), and the renderer that draws each mode.
#pragma once

#include "platform/WinTypes.h"
#include "qel/transform/QelGradientBase.h"

#include <memory>

enum EGradientMode : int {
    kLinearGradient = 0,
    kRadialGradient = 1,
    kAngleGradient = 2,
    kReflectedGradient = 3,
    kDiamondGradient = 4,
};

struct SGradientGeometry {
    POINT start{};  // linear and reflected
    POINT end{};    // linear and reflected
    POINT center{}; // radial, angle and diamond
    int angle = 0;  // angle and diamond, degrees counter-clockwise on screen
    int radius = 0; // radial and diamond
};

// The line of a linear or reflected gradient over a width x height image: it runs through the
// centre at the angle (degrees, counter-clockwise on screen from the x axis) and reaches the
// image's edges.
void GetGradientLine(int width, int height, int angle, POINT& start, POINT& end);

// The geometry of the mode over a width x height image (a mode outside 0..4 gets zeros).
SGradientGeometry GetGradientGeometry(int mode, int width, int height, int angle);

// A renderer of the mode set up with the definition, the reverse flag and the geometry; null for
// a mode outside 0..4.
std::unique_ptr<CQelGradientBase> CreateGradientRenderer(const CQelGradientColorsDefine& define,
                                                         int reverse, int mode, int width,
                                                         int height, int angle);
