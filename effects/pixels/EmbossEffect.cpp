/*
 * Blends the colours dst already holds towards the source and takes the source's alpha. Each step
 * overwrites its own starting image, so dst must hold the embossed image again before the next
 * one.
 */
#include "effects/pixels/EmbossEffect.h"

#include "effects/pixels/ChannelMix.h"

namespace QelImgEffectLib {

CEmbossEffect::CEmbossEffect() = default;
CEmbossEffect::CEmbossEffect(const CEmbossEffect&) = default;
CEmbossEffect& CEmbossEffect::operator=(const CEmbossEffect&) = default;
CEmbossEffect::~CEmbossEffect() = default;

void CEmbossEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                             double const& progress) {
    // From what the destination holds to the source.
    detail::MixFromToSource(dst, src, progress, [](const unsigned char*, const unsigned char* out) {
        return std::array<int, 3>{out[0], out[1], out[2]};
    });
}

} // namespace QelImgEffectLib
