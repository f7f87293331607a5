#include "qel/transform/QelGaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMaxRadius = 255;

// Weights 0..radius of the symmetric kernel, summing to 1 over -radius..radius.
std::vector<float> KernelWeights(int radius) {
    const double sigma = radius / 2.0;
    std::vector<double> w(static_cast<size_t>(radius) + 1);
    double sum = 0;
    for (int k = 0; k <= radius; ++k) {
        w[k] = std::exp(-double(k) * k / (2 * sigma * sigma));
        sum += k == 0 ? w[k] : 2 * w[k];
    }
    std::vector<float> out(w.size());
    for (size_t k = 0; k < w.size(); ++k)
        out[k] = static_cast<float>(w[k] / sum);
    return out;
}

// out[x] = w[0] * mid[x] + sum over k of w[k] * (before(k)[x] + after(k)[x]), two taps per pass
// over the row to halve the passes.
template <class Before, class After>
void SumTaps(float* out, const float* mid, const std::vector<float>& w, Before before, After after,
             int width) {
    const int radius = static_cast<int>(w.size()) - 1;
    for (int x = 0; x < width; ++x)
        out[x] = w[0] * mid[x];
    int k = 1;
    for (; k + 1 <= radius; k += 2) {
        const float w1 = w[k], w2 = w[k + 1];
        const float *b1 = before(k), *a1 = after(k), *b2 = before(k + 1), *a2 = after(k + 1);
        for (int x = 0; x < width; ++x)
            out[x] += w1 * (b1[x] + a1[x]) + w2 * (b2[x] + a2[x]);
    }
    if (k <= radius) {
        const float w1 = w[k];
        const float *b1 = before(k), *a1 = after(k);
        for (int x = 0; x < width; ++x)
            out[x] += w1 * (b1[x] + a1[x]);
    }
}

BYTE ToByte(float v) {
    v = std::min(v + 0.5f, 255.0f);
    return static_cast<BYTE>(v > 0 ? v : 0);
}

} // namespace

void QelBlurChannel(CQelObjImage& image, int channel, int step, int radius,
                    CQelObjProgress* progress) {
    radius = std::min(radius, kMaxRadius);
    const int width = image.GetWidth(), height = image.GetHeight();
    if (radius <= 0 || width <= 0 || height <= 0)
        return;
    const std::vector<float> w = KernelWeights(radius);
    const size_t wide = static_cast<size_t>(width);

    // Rows blurred across, kept for the 2 * radius + 1 source rows around the output row (no more
    // than the image has). An output row is written only after every row it reads was blurred
    // across, and those later rows are read before they are written, so the image is blurred in
    // place.
    const int ringRows = std::min(2 * radius + 1, height);
    std::vector<float> ring(static_cast<size_t>(ringRows) * wide);
    auto across = [&](int y) { return ring.data() + static_cast<size_t>(y % ringRows) * wide; };
    std::vector<float> padded(wide + 2 * static_cast<size_t>(radius));
    std::vector<float> acc(wide);

    auto blurAcross = [&](int y) {
        const BYTE* src = image.GetRow(y) + channel;
        float* p = padded.data() + radius;
        if (step == 1)
            std::copy_n(src, width, p);
        else
            for (int x = 0; x < width; ++x)
                p[x] = src[static_cast<size_t>(x) * step];
        std::fill(padded.begin(), padded.begin() + radius, p[0]);
        std::fill(padded.end() - radius, padded.end(), p[width - 1]);
        float* out = across(y);
        SumTaps(
            out, p, w, [p](int k) { return p - k; }, [p](int k) { return p + k; }, width);
    };

    int next = 0;
    QelForEachRow(image, progress, [&](BYTE* row, int y) {
        for (; next <= std::min(height - 1, y + radius); ++next)
            blurAcross(next);
        SumTaps(
            acc.data(), across(y), w, [&](int k) { return across(std::max(y - k, 0)); },
            [&](int k) { return across(std::min(y + k, height - 1)); }, width);
        BYTE* dst = row + channel;
        if (step == 1)
            for (int x = 0; x < width; ++x)
                dst[x] = ToByte(acc[x]);
        else
            for (int x = 0; x < width; ++x)
                dst[static_cast<size_t>(x) * step] = ToByte(acc[x]);
    });
}

BOOL CQelGaussianBlurGrayImg::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 8))
        return FALSE;
    QelBlurChannel(*image, 0, 1, m_nRadius, progress);
    return TRUE;
}

BOOL CQelGaussianBlurAlphaChannel::ProcessWholeImage(CQelObjImage* image,
                                                     CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32))
        return FALSE;
    QelBlurChannel(*image, 3, 4, m_nRadius, progress);
    return TRUE;
}
