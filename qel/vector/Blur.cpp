// Box passes with running sums over 16-bit values; the blur of the shadow works on colours
// premultiplied by alpha (0..65025), so every pass keeps full precision.
#include "qel/vector/DibView.h"
#include "qel/vector/PixelOps.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace QelVecLib {

using namespace detail;

namespace {

constexpr int kMaxXRadius = 1 << 22;
constexpr int kMaxShadowRadius = 1 << 15;

// One box pass of radius k along len positions of ch interleaved values each (in and out
// distinct), the end positions repeated beyond the ends. Sums stay below 2^32 for values up to
// 65025 and k up to 2^15, or values up to 255 and k up to 2^22.
void BoxPass(const uint16_t* in, uint16_t* out, int len, int ch, int k,
             std::vector<uint32_t>& sums) {
    const size_t n = 2 * size_t(k) + 1;
    const double rn = 1.0 / double(n);
    const uint32_t half = static_cast<uint32_t>(n / 2);
    sums.assign(ch, 0);
    const int inside = std::min(k, len - 1);
    const uint32_t beyond = static_cast<uint32_t>(k - inside);
    for (int c = 0; c < ch; ++c) {
        uint32_t s = uint32_t(k) * in[c] + beyond * in[size_t(len - 1) * ch + c];
        for (int i = 0; i <= inside; ++i)
            s += in[size_t(i) * ch + c];
        sums[c] = s;
    }
    for (int p = 0; p < len; ++p) {
        uint16_t* o = out + size_t(p) * ch;
        // The small offset keeps exact quotients from falling below themselves; it is far
        // below 1 / n, so it never lifts a quotient past the next integer.
        for (int c = 0; c < ch; ++c)
            o[c] = static_cast<uint16_t>(double(sums[c] + half) * rn + 1e-9);
        const uint16_t* add = in + size_t(std::min(p + k + 1, len - 1)) * ch;
        const uint16_t* sub = in + size_t(std::max(p - k, 0)) * ch;
        for (int c = 0; c < ch; ++c)
            sums[c] = sums[c] + add[c] - sub[c];
    }
}

// Runs the passes (radii ks) along a line, alternating between line and scratch; the result
// ends in line.
void BoxPasses(std::vector<uint16_t>& line, std::vector<uint16_t>& scratch, int len, int ch,
               const std::vector<int>& ks, std::vector<uint32_t>& sums) {
    scratch.resize(line.size());
    for (int k : ks) {
        if (k <= 0)
            continue;
        BoxPass(line.data(), scratch.data(), len, ch, k, sums);
        line.swap(scratch);
    }
}

// Box radii of three passes whose variances add up to about sigma^2 (the widths wl and wl + 2
// mixed as in the usual box approximation of a Gaussian; more of the wider boxes when the
// ideal count falls between).
std::vector<int> GaussBoxRadii(double sigma) {
    const int passes = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const double w = wl;
    const double mIdeal =
        (12.0 * sigma * sigma - passes * w * w - 4.0 * passes * w - 3.0 * passes) /
        (-4.0 * w - 4.0);
    const int m = std::clamp(static_cast<int>(std::floor(mIdeal)), 0, passes);
    std::vector<int> radii;
    for (int i = 0; i < passes; ++i)
        radii.push_back(((i < m ? wl : wl + 2) - 1) / 2);
    return radii;
}

} // namespace

void BlurXImage(BITMAPINFOHEADER* dib, int radius, int /*flag*/) {
    DibView view;
    if (radius <= 0 || !ViewDib32(dib, view))
        return;
    const std::vector<int> ks{std::min(radius, kMaxXRadius)};
    try {
        std::vector<uint16_t> line(size_t(view.width) * 4), scratch;
        std::vector<uint32_t> sums;
        for (int y = 0; y < view.height; ++y) {
            BYTE* row = view.Row(y);
            std::copy(row, row + line.size(), line.begin());
            BoxPasses(line, scratch, view.width, 4, ks, sums);
            std::transform(line.begin(), line.end(), row,
                           [](uint16_t v) { return static_cast<BYTE>(v); });
        }
    } catch (const std::bad_alloc&) {
        // Not enough memory for a row: the image stays as it was.
    }
}

void BlurShadowDIB(BITMAPINFOHEADER* dib, int radius) {
    DibView view;
    if (radius <= 0 || !ViewDib32(dib, view))
        return;
    const std::vector<int> ks = GaussBoxRadii(std::min(radius, kMaxShadowRadius) / 2.0);
    const int w = view.width, h = view.height;
    try {
        // Premultiplied planes, interleaved: c x a for blue, green, red, then a x 255.
        std::vector<uint16_t> image(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            const BYTE* row = view.Row(y);
            uint16_t* out = image.data() + size_t(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                const unsigned a = row[4 * x + 3];
                for (int c = 0; c < 3; ++c)
                    out[4 * x + c] = static_cast<uint16_t>(row[4 * x + c] * a);
                out[4 * x + 3] = static_cast<uint16_t>(a * 255);
            }
        }
        std::vector<uint16_t> line, scratch;
        std::vector<uint32_t> sums;
        for (int y = 0; y < h; ++y) {
            uint16_t* row = image.data() + size_t(y) * w * 4;
            line.assign(row, row + size_t(w) * 4);
            BoxPasses(line, scratch, w, 4, ks, sums);
            std::copy(line.begin(), line.end(), row);
        }
        // Vertically, a block of columns at a time: gathered into a line whose positions are
        // the rows, so the passes run on contiguous memory.
        constexpr int kBlock = 16;
        for (int x0 = 0; x0 < w; x0 += kBlock) {
            const int bw = std::min(kBlock, w - x0);
            const int ch = bw * 4;
            line.resize(size_t(h) * ch);
            for (int y = 0; y < h; ++y) {
                const uint16_t* src = image.data() + (size_t(y) * w + x0) * 4;
                std::copy(src, src + ch, line.begin() + size_t(y) * ch);
            }
            BoxPasses(line, scratch, h, ch, ks, sums);
            for (int y = 0; y < h; ++y) {
                uint16_t* dst = image.data() + (size_t(y) * w + x0) * 4;
                std::copy(line.begin() + size_t(y) * ch, line.begin() + size_t(y + 1) * ch, dst);
            }
        }
        for (int y = 0; y < h; ++y) {
            BYTE* row = view.Row(y);
            const uint16_t* in = image.data() + size_t(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                const unsigned a = in[4 * x + 3];
                if (a == 0) {
                    row[4 * x + 3] = 0;
                    continue;
                }
                for (int c = 0; c < 3; ++c)
                    row[4 * x + c] =
                        static_cast<BYTE>(std::min(255u, (in[4 * x + c] * 255u + a / 2) / a));
                row[4 * x + 3] = static_cast<BYTE>(Div255(a));
            }
        }
    } catch (const std::bad_alloc&) {
        // Not enough memory for the planes: the image stays as it was.
    }
}

} // namespace QelVecLib
