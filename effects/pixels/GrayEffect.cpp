/*
 * Blends a grey computed from each source pixel back to that pixel's colours, so the earlier
 * content of dst has no influence.
 */
#include "effects/pixels/GrayEffect.h"

#include "effects/pixels/ChannelMix.h"

namespace QelImgEffectLib {

CGrayEffect::CGrayEffect() = default;
CGrayEffect::CGrayEffect(const CGrayEffect&) = default;
CGrayEffect& CGrayEffect::operator=(const CGrayEffect&) = default;
CGrayEffect::~CGrayEffect() = default;

void CGrayEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                           double const& progress) {
    // From the grey of the source pixel to the source.
    detail::MixFromToSource(dst, src, progress, [](const unsigned char* in, const unsigned char*) {
        // The weights sum to 100, so white stays 255.
        const int g = (33 * in[0] + 33 * in[2] + 34 * in[1]) / 100;
        return std::array<int, 3>{g, g, g};
    });
}

} // namespace QelImgEffectLib
