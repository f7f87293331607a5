// Private: bilinear sampling of a 32-bit straight-alpha image at continuous coordinates (pixel
// (i, j) covers [i, i + 1) x [j, j + 1), its centre at (i + 0.5, j + 0.5)), positions rounded
// to 1/256 pixel. The four pixels are weighted by their alphas, so transparent neighbours lend
// no colour.
#pragma once

#include "qel/vector/DibView.h"
#include "qel/vector/PixelOps.h"

#include <agg_trans_affine.h>

#include <cmath>

namespace QelVecLib::detail {

// v within [lo, hi]; NaN gives lo.
inline double ClampD(double v, double lo, double hi) {
    return v > lo ? (v < hi ? v : hi) : lo;
}

// Interpolation of four pixels with 8-bit fractions fx, fy (0..255).
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx,
                         unsigned fy) {
    const unsigned w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    const uint32_t p[4] = {p00, p10, p01, p11};
    const unsigned a0 = Alpha(p00);
    if (a0 == Alpha(p10) && a0 == Alpha(p01) && a0 == Alpha(p11)) {
        uint32_t out = a0 << 24;
        for (int c = 0; c < 3; ++c) {
            unsigned sum = 32768;
            for (int i = 0; i < 4; ++i)
                sum += w[i] * Chan(p[i], c);
            out |= (sum >> 16) << (8 * c);
        }
        return out;
    }
    uint64_t aw[4];
    uint64_t total = 0;
    for (int i = 0; i < 4; ++i) {
        aw[i] = uint64_t(w[i]) * Alpha(p[i]);
        total += aw[i];
    }
    // All the weight on transparent pixels: a transparent sample.
    if (total == 0)
        return 0;
    uint32_t out = static_cast<uint32_t>((total + 32768) >> 16) << 24;
    for (int c = 0; c < 3; ++c) {
        uint64_t sum = total / 2;
        for (int i = 0; i < 4; ++i)
            sum += aw[i] * Chan(p[i], c);
        out |= static_cast<uint32_t>(sum / total) << (8 * c);
    }
    return out;
}

class ImageSampler {
public:
    explicit ImageSampler(const DibView& src) : m_src(src) {}

    // Sample at (u, v), the image's edge pixels extended outwards.
    uint32_t Clamped(double u, double v) const {
        const double x = ClampD(u - 0.5, 0.0, m_src.width - 1.0);
        const double y = ClampD(v - 0.5, 0.0, m_src.height - 1.0);
        const int64_t fx = static_cast<int64_t>(x * 256.0 + 0.5);
        const int64_t fy = static_cast<int64_t>(y * 256.0 + 0.5);
        const int x0 = static_cast<int>(fx >> 8);
        const int y0 = static_cast<int>(fy >> 8);
        const int x1 = x0 + 1 < m_src.width ? x0 + 1 : x0;
        const int y1 = y0 + 1 < m_src.height ? y0 + 1 : y0;
        return Sample(x0, y0, x1, y1, unsigned(fx & 255), unsigned(fy & 255));
    }

    // Sample at (u, v), the image repeated in both directions.
    uint32_t Wrapped(double u, double v) const {
        const double x = Wrap(u - 0.5, m_src.width);
        const double y = Wrap(v - 0.5, m_src.height);
        const int64_t fx = static_cast<int64_t>(x * 256.0 + 0.5);
        const int64_t fy = static_cast<int64_t>(y * 256.0 + 0.5);
        // Rounding may carry a position just below the width round to the first pixel.
        const int x0 = fx >> 8 < m_src.width ? static_cast<int>(fx >> 8) : 0;
        const int y0 = fy >> 8 < m_src.height ? static_cast<int>(fy >> 8) : 0;
        const int x1 = x0 + 1 < m_src.width ? x0 + 1 : 0;
        const int y1 = y0 + 1 < m_src.height ? y0 + 1 : 0;
        return Sample(x0, y0, x1, y1, unsigned(fx & 255), unsigned(fy & 255));
    }

private:
    // x within [0, n); anything not finite gives 0.
    static double Wrap(double x, int n) {
        if (!std::isfinite(x))
            return 0.0;
        x -= std::floor(x / n) * n;
        return x >= 0.0 && x < n ? x : 0.0;
    }

    uint32_t Sample(int x0, int y0, int x1, int y1, unsigned fx, unsigned fy) const {
        const BYTE* r0 = m_src.Row(y0);
        const BYTE* r1 = m_src.Row(y1);
        return Bilinear(Load32(r0 + 4 * x0), Load32(r0 + 4 * x1), Load32(r1 + 4 * x0),
                        Load32(r1 + 4 * x1), fx, fy);
    }

    DibView m_src;
};

// The source coordinates of the centre of destination pixel (x, y) and their step to the next
// pixel of the row, through an affine mapping.
struct AffineWalk {
    double u, v, du, dv;
    AffineWalk(const agg::trans_affine& m, int x, int y) {
        u = x + 0.5;
        v = y + 0.5;
        m.transform(&u, &v);
        du = m.sx;
        dv = m.shy;
    }
};

} // namespace QelVecLib::detail
