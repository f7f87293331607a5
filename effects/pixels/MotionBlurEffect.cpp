/*
 * Softens images along their rows. DoRender blurs dst in place with a radius that shrinks as the
 * progress grows, so dst needs the unblurred picture again before each step. BuildBlurImage is a
 * separate moving average from one image to another, using prefix sums so that its cost per pixel
 * does not depend on the window length.
 */
#include "effects/pixels/MotionBlurEffect.h"

#include "effects/framework/DibAccess.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace QelImgEffectLib {

CMotionBlurEffect::CMotionBlurEffect() = default;
CMotionBlurEffect::CMotionBlurEffect(const CMotionBlurEffect&) = default;
CMotionBlurEffect& CMotionBlurEffect::operator=(const CMotionBlurEffect&) = default;
CMotionBlurEffect::~CMotionBlurEffect() = default;

void CMotionBlurEffect::DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const,
                                 double const& progress) {
    detail::Image32 d;
    if (!detail::View32(dst, d))
        return;
    // Progress 0.25 gives a radius of 90 and progress 1 gives 0; values outside 0 to 1 are held
    // within 0 to 120.
    const int radius = detail::ClampToInt(std::trunc((1 - progress) * 120), 0, 120);
    QelVecLib::CQelRenderVectorObj::BlurXImage(dst, double(radius), 0);
}

void CMotionBlurEffect::BuildBlurImage(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int n) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s) || !detail::SameSize(d, s))
        return;
    const int W = s.width;
    if (W < 5)
        return;
    // Rows under 5 pixels have already left dst untouched, so W - 2 is at least 3 and the limits
    // cannot cross; n also ends up non-zero for the division below.
    n = std::max(std::min(n, W - 2), 2);
    const int half = (W - 1) / 2;
    // Per channel prefix sums of the row; a window reaching past either end counts the end
    // pixel once for every missing position.
    std::vector<int64_t> prefix((size_t(W) + 1) * 4);
    for (int y = 0; y < s.height; ++y) {
        const unsigned char* in = s.Row(y);
        unsigned char* out = d.Row(y);
        // Entry x + 1 holds the sum of pixels 0 to x. Entry 0 is never written and keeps the zero
        // the vector started with, which lets one buffer serve every row.
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 4; ++c)
                prefix[size_t(x + 1) * 4 + size_t(c)] =
                    prefix[size_t(x) * 4 + size_t(c)] + in[size_t(x) * 4 + size_t(c)];
        // Read before writing, so dst may be src.
        int64_t firstPixel[4], lastPixel[4];
        for (int c = 0; c < 4; ++c)
            firstPixel[c] = in[c], lastPixel[c] = in[size_t(W - 1) * 4 + size_t(c)];
        for (int x = 0; x < W; ++x) {
            // Left half: the n pixels from x on; right half: the n pixels up to x.
            const int first = x <= half ? x : x - n + 1;
            const int last = first + n - 1;
            // With W = 10 and n = 8, x = 4 covers 4 to 11: six real pixels plus the last one twice
            // more. x = 5 covers -2 to 5 and repeats the first pixel instead. The weights
            // therefore always add up to n.
            const int lo = std::max(first, 0), hi = std::min(last, W - 1);
            const int64_t before = lo - first, after = last - hi;
            for (int c = 0; c < 4; ++c) {
                const int64_t sum = prefix[size_t(hi + 1) * 4 + size_t(c)] -
                                    prefix[size_t(lo) * 4 + size_t(c)] + before * firstPixel[c] +
                                    after * lastPixel[c];
                out[size_t(x) * 4 + size_t(c)] =
                    static_cast<unsigned char>(std::min<int64_t>(sum / n, 255));
            }
        }
    }
}

} // namespace QelImgEffectLib
