// Tiles a pattern image over a 32-bit image, from its top-left corner: each pixel's colour is
// blended with the pattern pixel over it; the alpha bytes stay, so the pattern shows only where
// the image is.
#pragma once

#include "qel/transform/QelSinglePixelProcessBase.h"

#include <vector>

class CQelPixelFillPattern : public CQelSinglePixelProcessBase {
public:
    // Blend modes.
    enum { kNormal = 0, kMultiply = 1 };

    // pattern: an 8-, 24- or 32-bit image (its alpha is not used), the caller's; opacity 0..255:
    // how much of the blend replaces the colour; mode kMultiply multiplies the colour by the
    // pattern's, so the image keeps its hues under the pattern's shading; any other mode lays
    // the pattern's colour over it.
    CQelPixelFillPattern(const CQelObjImage* pattern, int opacity, int mode);

    // FALSE when the image is not 32 bits or there is no pattern.
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    const CQelObjImage* m_pPattern;
    int m_nOpacity;
    int m_nMode;
};
