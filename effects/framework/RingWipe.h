// Library-internal: one step of a wipe of concentric rings (circles, diamonds). Not exported.
#pragma once

#include "effects/framework/DibAccess.h"

#include <cmath>
#include <new>

namespace QelImgEffectLib::detail {

// Draws effect.m_rings rings through effect.RenderPart(dst, src, progress, ring). The last step
// is the whole source: the outer ring only touches the image corners, and neighbouring rings
// meet on anti-aliased edges, so drawing them would leave seams. Out of memory ends the step
// with the rings drawn so far. Nothing for images that are not 32-bit of one size, or a progress
// that is not finite.
template <class RingEffect>
void RenderRingStep(RingEffect& effect, BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src,
                    double progress) {
    Image32 d, s;
    if (!View32(dst, d) || !View32(src, s) || !SameSize(d, s) || !std::isfinite(progress))
        return;
    if (effect.m_rings > 0 && std::fabs(progress - 1.0) < 5e-12) {
        effect.Copy32BitsBlock(dst, src, 0, 0, s.width, s.height);
        return;
    }
    try {
        for (int k = 0; k < effect.m_rings; ++k)
            effect.RenderPart(dst, src, progress, k);
    } catch (const std::bad_alloc&) {
        // The rings drawn so far stay.
    }
}

} // namespace QelImgEffectLib::detail
