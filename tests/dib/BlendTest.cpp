/*
 * Checks the blending of one 32-bit image over another at actual size, zoomed in, zoomed out and
 * at a free scale, each in two variants whose rounding and treatment of alpha differ. The
 * arithmetic tests compare library results with per-pixel formulas kept here, on pseudo-random
 * pixels from fixed seeds, so a failure repeats. The placement tests blend numbered opaque pixels
 * with threshold 0, which copies them unchanged, so each result value tells which source pixel
 * landed there. Their expected image comes from Expected, fed with the sampling rule of the family
 * under test.
 */
#include "DibTestUtil.h"
#include "dib/BlendSimd.h"
#include "dib/Compositing.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The blend of one pixel as written down for each variant, independent of the library's code.
uint32_t ExpectMmx(uint32_t d, uint32_t s, int t) {
    const int a = int(s >> 24);
    if (a <= t)
        return d;
    // The threshold is subtracted from alpha, not just compared with it, so 255 is reached only by
    // an opaque pixel at threshold 0. At any higher threshold even opaque pixels are mixed.
    const int ap = a - t;
    if (ap == 255)
        return s;
    // The weight is a 15-bit fraction, rounded down. Alpha 200 at threshold 128 gives ap = 72 and
    // w = 9252; white over black is then 255 * 9252 / 65536 = 35, doubled to 70 (0x46).
    const int64_t w = 32768 * ap / 255;
    uint32_t out = 0;
    // All four bytes are mixed, alpha included. The two products are truncated separately before
    // the doubling, so each mixed byte is even; joining them into one division would change
    // results.
    for (int i = 0; i < 4; ++i) {
        const int64_t db = (d >> (8 * i)) & 0xFF, sb = (s >> (8 * i)) & 0xFF;
        const int64_t v = std::min<int64_t>(255, 2 * (db * (32768 - w) / 65536 + sb * w / 65536));
        out |= uint32_t(v) << (8 * i);
    }
    return out;
}

// The plain variant mixes only the three colour bytes and keeps the destination's alpha, except
// where an opaque source at threshold 0 replaces the whole pixel.
uint32_t ExpectPlain(uint32_t d, uint32_t s, int t) {
    const int a = int(s >> 24);
    if (a <= t)
        return d;
    const int ap = a - t;
    if (ap == 255)
        return s;
    // An 8-bit weight: ap = 72 gives f = 72, and white over black becomes 255 * 72 / 256 = 71
    // (0x47), one more than the other variant gives.
    const int f = 256 * ap / 255;
    uint32_t out = d & 0xFF000000;
    for (int i = 0; i < 3; ++i) {
        const int db = (d >> (8 * i)) & 0xFF, sb = (s >> (8 * i)) & 0xFF;
        // The difference sb - db may be negative, but the sum before the division is not, because
        // f stays below 256; the division therefore rounds down.
        out |= uint32_t((db * 256 + (sb - db) * f) / 256) << (8 * i);
    }
    return out;
}

// Takes two generator steps per value, since one step gives only 15 well-mixed bits for the top of
// the result. The seed advances in the caller, so successive calls continue one sequence; unsigned
// overflow wraps by definition.
uint32_t Lcg(uint32_t& seed) {
    seed = seed * 214013 + 2531011;
    const uint32_t hi = (seed >> 16) & 0x7FFF;
    seed = seed * 214013 + 2531011;
    return (hi << 17) ^ (seed >> 8);
}

using BlendFn = void (*)(BITMAPINFOHEADER*, POINT, const BITMAPINFOHEADER*, POINT, int);
using ExpectFn = uint32_t (*)(uint32_t, uint32_t, int);

// 0 is the one threshold at which a pixel can be copied whole, 254 leaves only opaque pixels with
// the smallest weight (ap = 1), and 255 draws nothing.
const int kThresholds[] = {0, 1, 2, 71, 127, 128, 200, 254, 255};

} // namespace

// Every source alpha against each threshold, over destinations of every kind, in rows long and
// odd enough that the vector groups and the last pixels of a row are both exercised.
TEST(Blend, ActualSizeArithmeticOfBothVariants) {
    // 279 pixels a row is no multiple of 4, 8 or 16, so a remainder is left for each of these
    // group sizes. The 1116 pixels in all run through the 256 alphas more than four times.
    const int w = 256 + 23, h = 4;
    std::vector<uint32_t> src(size_t(w) * h), dst(src.size());
    uint32_t seed = 7;
    for (size_t i = 0; i < src.size(); ++i) {
        src[i] = (Lcg(seed) & 0x00FFFFFF) | (uint32_t(i % 256) << 24);
        dst[i] = Lcg(seed);
    }
    // Corner values of the colour bytes.
    src[0] = 0xFFFFFFFF, dst[0] = 0;
    // Alpha 0xFE is the largest that still mixes at threshold 0, and alpha 0x01 on the next line
    // the smallest that draws at all.
    src[1] = 0xFE000000, dst[1] = 0xFFFFFFFF;
    src[2] = 0x01FFFFFF, dst[2] = 0x00FFFFFF;
    const struct {
        const char* name;
        BlendFn blend;
        ExpectFn expect;
    } variants[] = {{"mmx", BlendDibMmx, ExpectMmx}, {"plain", BlendDib, ExpectPlain}};
    for (const auto& v : variants)
        for (int t : kThresholds) {
            // The blend writes into its destination, so each threshold starts from fresh copies,
            // and the expectation below is computed from the untouched dst.
            DibPtr s = Make32(w, h, src), d = Make32(w, h, dst);
            v.blend(d.get(), {0, 0}, s.get(), {0, 0}, t);
            const std::vector<uint32_t> got = Pixels(d.get());
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], v.expect(dst[i], src[i], t))
                    << v.name << " t=" << t << " pixel " << i << std::hex << " src " << src[i]
                    << " dst " << dst[i];
        }
}

// Each vector kernel this processor runs, whichever the dispatcher would pick.
TEST(Blend, EveryVectorKernelGivesTheSameBytes) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    using Kernel = int (*)(BYTE*, const BYTE*, int, int, bool);
    // SSE2 belongs to every x86-64 processor; the other kernels are called only when the processor
    // reports their instructions, as running them elsewhere would stop the test with an illegal
    // instruction.
    struct {
        const char* name;
        Kernel kernel;
        bool supported;
    } kernels[] = {
        {"sse2", dibblend::BlendGroupsSse2, true},
        {"avx2", dibblend::BlendGroupsAvx2, bool(__builtin_cpu_supports("avx2"))},
        {"avx512", dibblend::BlendGroupsAvx512,
         __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")},
    };
    // 101 leaves a remainder after groups of 4, 8 or 16. A kernel may stop before the end and
    // returns how many pixels it has handled.
    const int n = 101;
    std::vector<uint32_t> src(n), dst(n);
    for (const auto& k : kernels) {
        if (!k.supported)
            continue;
        for (int mmx = 0; mmx < 2; ++mmx)
            for (int t : kThresholds) {
                // The seed depends on threshold and variant but not on the kernel, so all kernels
                // get the same pixels.
                uint32_t seed = uint32_t(t * 3 + mmx);
                for (int i = 0; i < n; ++i) {
                    src[size_t(i)] = Lcg(seed);
                    dst[size_t(i)] = Lcg(seed);
                }
                // Whole groups of opaque and of invisible pixels take the shortcuts.
                for (int i = 0; i < 16; ++i) {
                    // Pixels 0 to 15 become opaque and 16 to 31 get alpha 0; sixteen 32-bit pixels
                    // fill one 512-bit register.
                    src[size_t(i)] |= 0xFF000000;
                    src[size_t(16 + i)] &= 0x00FFFFFF;
                }
                std::vector<uint32_t> out = dst;
                const int done = k.kernel(reinterpret_cast<BYTE*>(out.data()),
                                          reinterpret_cast<const BYTE*>(src.data()), n, t, mmx);
                // Without this check a kernel that did nothing would pass, because pixels from
                // done onwards are expected to be unchanged.
                ASSERT_GT(done, 0);
                ASSERT_LE(done, n);
                for (int i = 0; i < n; ++i) {
                    const uint32_t want = i >= done ? dst[size_t(i)]
                                          : mmx     ? ExpectMmx(dst[size_t(i)], src[size_t(i)], t)
                                                : ExpectPlain(dst[size_t(i)], src[size_t(i)], t);
                    ASSERT_EQ(out[size_t(i)], want)
                        << k.name << " mmx=" << mmx << " t=" << t << " pixel " << i;
                }
            }
    }
#else
    GTEST_SKIP() << "no vector kernels on this processor";
#endif
}

// For a' = 128 the first variant has w = 16448: a white byte gives 255 * 16448 / 65536 = 63,
// doubled to 126 (0x7E), and alpha gives 128 * 16448 / 65536 = 32, doubled to 64 (0x40). The plain
// one has f = 128 and 255 * 128 / 256 = 127 (0x7F).
TEST(Blend, WorkedExamples) {
    const struct {
        BlendFn blend;
        int t;
        uint32_t src, dst, want;
    } cases[] = {
        // Opaque source with threshold 0 replaces the pixel bit for bit, alpha included.
        {BlendDibMmx, 0, 0xFF123457, 0x80ABCDEF, 0xFF123457},
        {BlendDib, 0, 0xFF123457, 0x80ABCDEF, 0xFF123457},
        // Threshold 128: alpha 128 or less is not drawn; alpha 200 blends with a' = 72.
        {BlendDibMmx, 128, 0x80FFFFFF, 0xFF000000, 0xFF000000},
        {BlendDib, 128, 0x40FFFFFF, 0xFF000000, 0xFF000000},
        {BlendDibMmx, 128, 0xC8FFFFFF, 0xFF000000, 0xEE464646},
        {BlendDib, 128, 0xC8FFFFFF, 0xFF000000, 0xFF474747},
        // a' = 128, white over transparent black: 126 against 127, plain keeps alpha 0.
        {BlendDibMmx, 0, 0x80FFFFFF, 0x00000000, 0x407E7E7E},
        {BlendDib, 0, 0x80FFFFFF, 0x00000000, 0x007F7F7F},
        // Threshold 255 hides everything.
        {BlendDibMmx, 255, 0xFFFFFFFF, 0x11223344, 0x11223344},
        {BlendDib, 255, 0xFFFFFFFF, 0x11223344, 0x11223344},
    };
    for (const auto& c : cases) {
        DibPtr s = Filled32(1, 1, c.src), d = Filled32(1, 1, c.dst);
        c.blend(d.get(), {0, 0}, s.get(), {0, 0}, c.t);
        EXPECT_EQ(GetPx(d.get(), 0, 0), c.want)
            << std::hex << c.src << " over " << c.dst << std::dec << " t=" << c.t;
    }
}

namespace {

// Distinct opaque pixels, so that a blend with threshold 0 copies them and shows which one
// landed where.
DibPtr Numbered(int w, int h) {
    std::vector<uint32_t> px;
    // Numbering starts at 1, so that the first pixel differs from the background kBack.
    for (int i = 0; i < w * h; ++i)
        px.push_back(0xFF000000u | uint32_t(i + 1));
    return Make32(w, h, px);
}

constexpr uint32_t kBack = 0xFF000000;

// Destination pixel (x, y) after a family whose sampling is given as a function returning the
// source pixel, or -1 for none.
std::vector<uint32_t> Expected(int dw, int dh, int sw,
                               const std::function<bool(int, int, int&, int&)>& sample) {
    std::vector<uint32_t> out;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // The sampler fills sx and sy and returns true, or returns false where the background
            // stays; the two are read only after true. The value repeats the numbering of
            // Numbered: with sw = 3, source pixel (1, 1) is number 5.
            int sx, sy;
            out.push_back(sample(x, y, sx, sy) ? 0xFF000000u | uint32_t(sy * sw + sx + 1) : kBack);
        }
    return out;
}

struct Placement {
    // Both points lie on one plane: dst is the plane position shown at the destination's corner,
    // src the position of the image. With dst.x = 2 and src.x = 5, the image's first column
    // appears at x = 3.
    POINT dst, src;
    // The zoom factor, unused by the actual-size test.
    int n;
};

const Placement kPlacements[] = {
    {{0, 0}, {0, 0}, 2},   {{0, 0}, {1, 2}, 2},   {{3, -2}, {0, 0}, 3}, {{0, 0}, {-3, -1}, 2},
    {{-5, 4}, {-1, 3}, 3}, {{0, 0}, {-7, -5}, 2}, {{2, 1}, {5, 7}, 2},  {{0, 0}, {-2, -2}, 4},
    {{-1, -1}, {0, 0}, 1}, {{0, 0}, {40, 40}, 2},
};

} // namespace

TEST(Blend, ActualSizeClipsAgainstBothRectangles) {
    const int dw = 7, dh = 5, sw = 3, sh = 2;
    for (const Placement& p : kPlacements) {
        DibPtr s = Numbered(sw, sh), d = Filled32(dw, dh, kBack);
        BlendDibMmx(d.get(), p.dst, s.get(), p.src, 0);
        const auto want = Expected(dw, dh, sw, [&](int x, int y, int& sx, int& sy) {
            sx = p.dst.x + x - p.src.x;
            sy = p.dst.y + y - p.src.y;
            return sx >= 0 && sx < sw && sy >= 0 && sy < sh;
        });
        EXPECT_EQ(Pixels(d.get()), want) << p.src.x << "," << p.src.y;
    }
}

TEST(Blend, PlacementsFarOutsideChangeNothing) {
    // These differences do not fit in 32 bits, and a wrapped one could land in view: INT_MAX -
    // INT_MIN wraps to -1, which would put source column 0 at x = 1.
    const POINT far[][2] = {{{0, 0}, {INT_MAX, INT_MAX}},
                            {{0, 0}, {INT_MIN, INT_MIN}},
                            {{INT_MIN, 0}, {INT_MAX - 1, 0}},
                            {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}}};
    for (const auto& p : far) {
        DibPtr s = Numbered(3, 2), d = Filled32(4, 5, kBack);
        BlendDib(d.get(), p[0], s.get(), p[1], 0);
        BlendDibMmx(d.get(), p[0], s.get(), p[1], 0);
        BlendDibZoomIn(d.get(), p[0], s.get(), p[1], 3, 0);
        BlendDibZoomInMmx(d.get(), p[0], s.get(), p[1], INT_MAX, 0);
        BlendDibZoomOut(d.get(), p[0], s.get(), p[1], 2, 0);
        BlendDibZoomOutMmx(d.get(), p[0], s.get(), p[1], INT_MAX, 0);
        // The scaled blends take no destination offset, so only the pairs with a zero offset apply
        // to them.
        if (p[0] == POINT{0, 0}) {
            BlendDibScaled(d.get(), s.get(), p[1], INT_MAX, 0);
            BlendDibScaledMmx(d.get(), s.get(), p[1], 65536, 0);
        }
        EXPECT_EQ(Pixels(d.get()), Pixels(Filled32(4, 5, kBack).get())) << p[1].x << "," << p[1].y;
    }
}

using ZoomFn = void (*)(BITMAPINFOHEADER*, POINT, const BITMAPINFOHEADER*, POINT, int, int);

TEST(Blend, ZoomInRepeatsEachPixel) {
    // Hand-worked: two pixels doubled.
    DibPtr s = Numbered(2, 1), d = Filled32(5, 2, kBack);
    BlendDibZoomIn(d.get(), {0, 0}, s.get(), {0, 0}, 2, 0);
    const uint32_t a = 0xFF000001, b = 0xFF000002;
    EXPECT_EQ(Pixels(d.get()), (std::vector<uint32_t>{a, a, b, b, kBack, a, a, b, b, kBack}));

    const int dw = 9, dh = 7, sw = 3, sh = 2;
    for (ZoomFn zoom : {BlendDibZoomIn, BlendDibZoomInMmx})
        for (const Placement& p : kPlacements) {
            DibPtr s = Numbered(sw, sh), d = Filled32(dw, dh, kBack);
            zoom(d.get(), p.dst, s.get(), p.src, p.n, 0);
            const auto want = Expected(dw, dh, sw, [&](int x, int y, int& sx, int& sy) {
                // The image's position is multiplied by the factor, the destination offset is not.
                const int X = p.dst.x + x - p.src.x * p.n, Y = p.dst.y + y - p.src.y * p.n;
                // Negative positions must be refused before dividing: -1 / 3 is 0 in C++ and would
                // wrongly pick the first source pixel.
                if (X < 0 || Y < 0 || X >= sw * p.n || Y >= sh * p.n)
                    return false;
                sx = X / p.n;
                sy = Y / p.n;
                return true;
            });
            EXPECT_EQ(Pixels(d.get()), want) << p.src.x << "," << p.src.y << " n=" << p.n;
        }
}

TEST(Blend, ZoomOutTakesEveryNthPixel) {
    // Hand-worked: an item at (5, 7) reduced by 2 starts at (2, 3) and shows source columns 0
    // and 2.
    DibPtr s = Numbered(4, 2), d = Filled32(6, 5, kBack);
    BlendDibZoomOut(d.get(), {0, 0}, s.get(), {5, 7}, 2, 0);
    std::vector<uint32_t> want(30, kBack);
    want[3 * 6 + 2] = 0xFF000001;
    want[3 * 6 + 3] = 0xFF000003;
    EXPECT_EQ(Pixels(d.get()), want);

    const int dw = 6, dh = 5, sw = 7, sh = 6;
    for (ZoomFn zoom : {BlendDibZoomOut, BlendDibZoomOutMmx})
        for (const Placement& p : kPlacements) {
            DibPtr s = Numbered(sw, sh), d = Filled32(dw, dh, kBack);
            zoom(d.get(), p.dst, s.get(), p.src, p.n, 0);
            // Corners truncate toward zero, so negative positions round up.
            const int left = p.src.x / p.n, top = p.src.y / p.n;
            // The far edges are divided from the position plus the size, so the number of pixels
            // shown depends on the position: 7 columns reduced by 2 show 3 at position 0 (0 to 3)
            // but 4 at position 5 (2 to 6).
            const int right = (p.src.x + sw) / p.n, bottom = (p.src.y + sh) / p.n;
            const auto want = Expected(dw, dh, sw, [&](int x, int y, int& sx, int& sy) {
                const int X = p.dst.x + x, Y = p.dst.y + y;
                if (X < left || Y < top || X >= right || Y >= bottom)
                    return false;
                sx = (X - left) * p.n;
                sy = (Y - top) * p.n;
                return true;
            });
            EXPECT_EQ(Pixels(d.get()), want) << p.src.x << "," << p.src.y << " n=" << p.n;
        }
}

namespace {

using ScaledFn = void (*)(BITMAPINFOHEADER*, const BITMAPINFOHEADER*, POINT, int, int);

// Scales are fractions of 32768, which is actual size. Halves round up for positive edges: 7 at
// scale 16384 is 3.5 and gives 4. A negative product has no positive remainder and truncates
// toward zero, so -3 gives -1.
int64_t ScaledEdge(int64_t e, int64_t s) {
    return e * s / 32768 + ((e * s) % 32768 >= 16384 ? 1 : 0);
}

// Source coordinate for destination coordinate v, by direct division.
int ScaledSample(int64_t v, int64_t s, int64_t roundAbove, int64_t pos, int size) {
    const int64_t u = v * 32768 / s, r = v * 32768 % s;
    // The clamp matters at the far edge: doubling 2 rows with roundAbove 16384, v = 3 gives u = 1
    // and remainder 32768, rounded up to 2 and held at row 1.
    return int(std::clamp<int64_t>(u + (r > roundAbove ? 1 : 0) - pos, 0, size - 1));
}

} // namespace

TEST(Blend, ScaledSamplesNearestPixelWithEachVariantsRounding) {
    // Doubling a 2 x 2 image: "Mmx" rounds rows and columns at half a source pixel, plain rows at
    // a quarter and columns not at all.
    {
        DibPtr s = Numbered(2, 2), mmx = Filled32(4, 4, kBack), plain = Filled32(4, 4, kBack);
        BlendDibScaledMmx(mmx.get(), s.get(), {0, 0}, 65536, 0);
        BlendDibScaled(plain.get(), s.get(), {0, 0}, 65536, 0);
        const uint32_t a = 0xFF000001, b = 0xFF000002, c = 0xFF000003, e = 0xFF000004;
        EXPECT_EQ(Pixels(mmx.get()),
                  (std::vector<uint32_t>{a, a, b, b, a, a, b, b, c, c, e, e, c, c, e, e}));
        EXPECT_EQ(Pixels(plain.get()),
                  (std::vector<uint32_t>{a, a, b, b, c, c, e, e, c, c, e, e, c, c, e, e}));
    }
    // Actual size is the actual-size blend.
    {
        DibPtr s = Numbered(3, 3), scaled = Filled32(5, 4, kBack), actual = Filled32(5, 4, kBack);
        BlendDibScaledMmx(scaled.get(), s.get(), {1, 2}, 32768, 0);
        BlendDibMmx(actual.get(), {0, 0}, s.get(), {1, 2}, 0);
        EXPECT_EQ(Pixels(scaled.get()), Pixels(actual.get()));
    }
    // Against direct division, for scales that reduce, enlarge and leave remainders.
    const int dw = 13, dh = 11, sw = 7, sh = 5;
    const int scales[] = {1000, 9999, 16384, 24576, 32767, 32768, 40000, 65536, 100003};
    const POINT positions[] = {{0, 0}, {-3, 2}, {5, -4}, {1, 1}, {-20, -20}};
    for (int sc : scales)
        for (POINT pos : positions)
            for (bool mmx : {true, false}) {
                DibPtr s = Numbered(sw, sh), d = Filled32(dw, dh, kBack);
                (mmx ? BlendDibScaledMmx : BlendDibScaled)(d.get(), s.get(), pos, sc, 0);
                const int64_t left = ScaledEdge(pos.x, sc), right = ScaledEdge(pos.x + sw, sc);
                const int64_t top = ScaledEdge(pos.y, sc), bottom = ScaledEdge(pos.y + sh, sc);
                // No remainder exceeds this, so the plain variant's columns are never rounded up.
                const int64_t never = INT64_MAX;
                const auto want = Expected(dw, dh, sw, [&](int x, int y, int& sx, int& sy) {
                    if (x < left || x >= right || y < top || y >= bottom)
                        return false;
                    sx = ScaledSample(x, sc, mmx ? sc / 2 : never, pos.x, sw);
                    sy = ScaledSample(y, sc, mmx ? sc / 2 : sc / 4, pos.y, sh);
                    return true;
                });
                EXPECT_EQ(Pixels(d.get()), want)
                    << "scale " << sc << " at " << pos.x << "," << pos.y << " mmx " << mmx;
            }
}

TEST(Blend, ZoomedFamiliesKeepTheirVariantsArithmetic) {
    // Half-transparent white over transparent black: 126 with alpha 64 against 127 with alpha 0.
    const struct {
        std::function<void(BITMAPINFOHEADER*, const BITMAPINFOHEADER*)> blend;
        uint32_t want;
    } cases[] = {
        {[](auto d, auto s) {
             BlendDibZoomInMmx(d, {0, 0}, s, {0, 0}, 2, 0);
         },
         0x407E7E7E},
        {[](auto d, auto s) {
             BlendDibZoomIn(d, {0, 0}, s, {0, 0}, 2, 0);
         },
         0x007F7F7F},
        {[](auto d, auto s) {
             BlendDibZoomOutMmx(d, {0, 0}, s, {0, 0}, 2, 0);
         },
         0x407E7E7E},
        {[](auto d, auto s) {
             BlendDibZoomOut(d, {0, 0}, s, {0, 0}, 2, 0);
         },
         0x007F7F7F},
        {[](auto d, auto s) {
             BlendDibScaledMmx(d, s, {0, 0}, 40000, 0);
         },
         0x407E7E7E},
        {[](auto d, auto s) {
             BlendDibScaled(d, s, {0, 0}, 40000, 0);
         },
         0x007F7F7F},
    };
    for (const auto& c : cases) {
        // With one colour throughout, which pixel is sampled does not matter and only the
        // arithmetic shows. Reduced by 2, the 4 x 4 source still covers the whole 2 x 2
        // destination.
        DibPtr s = Filled32(4, 4, 0x80FFFFFF), d = Filled32(2, 2, 0);
        c.blend(d.get(), s.get());
        EXPECT_EQ(Pixels(d.get()), std::vector<uint32_t>(4, c.want));
    }
}

TEST(Blend, FactorOrScaleBelowOneChangesNothing) {
    // Zero would be a division by zero in the sampling, and INT_MIN has no positive counterpart in
    // an int. All six calls share one destination, so a write by any of them shows in the single
    // comparison.
    for (int bad : {0, -1, -2, INT_MIN}) {
        DibPtr s = Numbered(3, 2), d = Filled32(4, 4, kBack);
        BlendDibZoomIn(d.get(), {0, 0}, s.get(), {0, 0}, bad, 0);
        BlendDibZoomInMmx(d.get(), {0, 0}, s.get(), {0, 0}, bad, 0);
        BlendDibZoomOut(d.get(), {0, 0}, s.get(), {0, 0}, bad, 0);
        BlendDibZoomOutMmx(d.get(), {0, 0}, s.get(), {0, 0}, bad, 0);
        BlendDibScaled(d.get(), s.get(), {0, 0}, bad, 0);
        BlendDibScaledMmx(d.get(), s.get(), {0, 0}, bad, 0);
        EXPECT_EQ(Pixels(d.get()), Pixels(Filled32(4, 4, kBack).get())) << bad;
    }
}
