#include "dib/BlendKernels.h"

#include "dib/BlendSimd.h"

#include <algorithm>
#include <cstring>

namespace dibblend {
namespace {

// One pixel, "Mmx" arithmetic: w = floor(32768 a' / 255), every byte
// min(255, 2 (floor(d (32768 - w) / 65536) + floor(s w / 65536))).
inline void BlendPixelMmx(BYTE* d, const BYTE* s, int t) {
    const int a = s[3];
    if (a <= t)
        return;
    const int ap = a - t;
    if (ap == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    const int w = 32768 * ap / 255;
    for (int i = 0; i < 4; ++i) {
        const int v = 2 * (((d[i] * (32768 - w)) >> 16) + ((s[i] * w) >> 16));
        d[i] = static_cast<BYTE>(std::min(v, 255));
    }
}

// One pixel, plain arithmetic: f = floor(256 a' / 255), colour (256 d + (s - d) f) / 256, the
// destination alpha kept.
inline void BlendPixelPlain(BYTE* d, const BYTE* s, int t) {
    const int a = s[3];
    if (a <= t)
        return;
    const int ap = a - t;
    if (ap == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    const int f = 256 * ap / 255;
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<BYTE>((d[i] * 256 + (s[i] - d[i]) * f) >> 8);
}

using GroupKernel = int (*)(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx);

// The widest vector kernel this processor runs, chosen once; null where there is none.
GroupKernel WidestGroups() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const GroupKernel kernel = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
            return &BlendGroupsAvx512;
        if (__builtin_cpu_supports("avx2"))
            return &BlendGroupsAvx2;
        return &BlendGroupsSse2;
    }();
    return kernel;
#else
    return nullptr;
#endif
}

template <bool kMmx> void BlendRow(BYTE* dst, const BYTE* src, int count, int t) {
    t = std::clamp(t, 0, 255);
    int done = 0;
    if (const GroupKernel groups = WidestGroups()) {
        done = groups(dst, src, count, t, kMmx);
#if defined(__SSE2__)
        // What is left of the row after the wide groups, four pixels at a time.
        done += BlendGroupsSse2(dst + 4 * done, src + 4 * done, count - done, t, kMmx);
#endif
    }
    for (int i = done; i < count; ++i) {
        if constexpr (kMmx)
            BlendPixelMmx(dst + 4 * i, src + 4 * i, t);
        else
            BlendPixelPlain(dst + 4 * i, src + 4 * i, t);
    }
}

} // namespace

void BlendRowMmx(BYTE* dst, const BYTE* src, int count, int threshold) {
    BlendRow<true>(dst, src, count, threshold);
}

void BlendRowPlain(BYTE* dst, const BYTE* src, int count, int threshold) {
    BlendRow<false>(dst, src, count, threshold);
}

} // namespace dibblend
