/*
 * Shifts the three colour bytes of each pixel by one shared random offset, whose strength falls as
 * progress goes from 0 to 1. DoRender passes one seed through GenGauss for the whole image, row by
 * row, so visiting the pixels in another order would change the pattern.
 */
#include "effects/pixels/NoiseEffect.h"

#include "effects/framework/DibAccess.h"
#include "effects/framework/EffectRandom.h"

#include <algorithm>
#include <cmath>

namespace QelImgEffectLib {

namespace {
// Sum of four uniform draws (0 .. 4 x 32767) scaled to mean 0 and variance 1.
constexpr double kGaussScale = 0.0000528596089837;
// The mean sum, 65534, times the scale is 3.4641, so results stay within about -3.46 .. 3.46.
constexpr double kGaussShift = 3.46410161514;
} // namespace

CNoiseEffect::CNoiseEffect(int amount) : m_amount(amount) {}
CNoiseEffect::CNoiseEffect(const CNoiseEffect&) = default;
CNoiseEffect& CNoiseEffect::operator=(const CNoiseEffect&) = default;
CNoiseEffect::~CNoiseEffect() = default;

double CNoiseEffect::GenGauss(unsigned int& seed) {
    detail::CrtRandom random(seed);
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += random.Next();
    seed = random.State();
    return sum * kGaussScale - kGaussShift;
}

void CNoiseEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const,
                            double const& progress) {
    detail::Image32 d;
    if (!detail::View32(dst, d))
        return;
    const double a = std::floor((1 - progress) * m_amount + 0.5);
    if (!(a != 0) || !std::isfinite(a))
        return; // no noise: every value would be added 0
    unsigned int seed = unsigned(d.width) + unsigned(d.height);
    for (int y = 0; y < d.height; ++y) {
        unsigned char* p = d.Row(y);
        for (int x = 0; x < d.width; ++x, p += 4) {
            const double noise = GenGauss(seed) * a * 1.27;
            // With amount 100 at progress 0 the product can reach about 440; an offset of 256
            // already drives a byte to 0 or 255, so the limit changes no result.
            const int n = detail::ClampToInt(std::trunc(noise), -256, 256);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(std::clamp(p[c] + n, 0, 255));
        }
    }
}

} // namespace QelImgEffectLib
