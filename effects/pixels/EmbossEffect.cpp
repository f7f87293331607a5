#include "effects/pixels/EmbossEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/pixels/ChannelMix.h"

namespace QelImgEffectLib {

CEmbossEffect::CEmbossEffect() = default;
CEmbossEffect::CEmbossEffect(const CEmbossEffect&) = default;
CEmbossEffect& CEmbossEffect::operator=(const CEmbossEffect&) = default;
CEmbossEffect::~CEmbossEffect() = default;

void CEmbossEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                             double const& progress) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const detail::ChannelMix mix(progress);
    const size_t pixels = size_t(s.width) * size_t(s.height);
    const unsigned char* in = s.bits;
    unsigned char* out = d.bits;
    for (size_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        for (int c = 0; c < 3; ++c)
            out[c] = mix(out[c], in[c]);
        out[3] = in[3];
    }
}

} // namespace QelImgEffectLib
