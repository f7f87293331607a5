// Library-internal helpers of the path wipes: adding a polygon to an outline and clipping a
// polygon in centred coordinates to the image. Not exported.
#pragma once

#include "qel/vector/QelVectorRender.h"

#include <vector>

namespace QelImgEffectLib {
class CShapeWipeEffect;
}

namespace QelImgEffectLib::detail {

using PathStorage = QelVecLib::CQelPathStorage;

// Move to the first point, line to the others and back to the first, close. n < 1 adds nothing.
void AddPolygon(PathStorage& path, const double* xs, const double* ys, int n);

// Clips the polygon (centred coordinates: origin at the image centre, y upwards) to the image
// rectangle of half sizes hw, hh, and adds it mapped to image pixels (hw + x, hh - y).
void AddClippedCentredPolygon(CShapeWipeEffect& effect, PathStorage& path, std::vector<double> xs,
                              std::vector<double> ys, double hw, double hh);

} // namespace QelImgEffectLib::detail
