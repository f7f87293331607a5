// The colours of a gradient definition sampled evenly along its line: the table the gradient
// renderers look their pixels up in. Colours and opacities are blended in floating point and
// rounded once to 8 bits, so the only steps are those of 8-bit quantisation.
#pragma once

#include "qel/transform/QelGradientColorsDefine.h"

#include <vector>

class CQelGradientRamp {
public:
    // One 32-bit pixel in DIB byte order, straight alpha.
    struct Pixel {
        BYTE b, g, r, a;
    };

    // Entry i holds the gradient at position i * 4096 / (entries - 1), or at 4096 minus that
    // when reversed; at least 2 entries. Positions before the first stop of a list take that
    // stop's value, positions after the last the last one's; a definition without colour stops
    // is black, one without transparency stops opaque.
    void Build(const CQelGradientColorsDefine& define, bool reverse, int entries);

    int Size() const { return static_cast<int>(m_Pixels.size()); }
    const Pixel* Data() const { return m_Pixels.data(); }
    // The entry nearest to fraction t of the line (clamped to 0..1).
    const Pixel& At(float t) const;

private:
    std::vector<Pixel> m_Pixels;
};

// The blend fraction at fraction u of the way between two stops, where the blend is half done at
// midpoint m (0..1): a rational curve through (0, 0), (m, 1/2) and (1, 1) with finite slopes at
// both ends, linear for m = 1/2.
double QelMidpointBlend(double u, double m);
