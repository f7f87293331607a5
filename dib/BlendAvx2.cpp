/*
 * Supplies the AVX2 operations for the shared blend loop, eight 32-bit pixels to a register.
 * BlendGroupsAvx2 passes a row to Groups, where BlendGroupsFor picks one of the loop's four
 * instantiations, and that loop calls back into Avx2 for its loads, arithmetic, byte moves and
 * masks. The count returned is a multiple of eight: a row of 13 pixels gives 8 and leaves 5 to the
 * caller.
 */
#include "dib/BlendSimd.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

// Only this file's own functions are compiled for AVX2; the caller checks the processor.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "dib/BlendGroups.h"

namespace dibblend {
namespace {

// A mask here is an ordinary vector whose 32-bit lanes are all ones or all zeros, one lane per
// pixel, which is what lets the bytewise tests and blend below work on whole pixels.
struct Avx2 {
    using V = __m256i;
    using M = __m256i;
    static constexpr int kPixels = 8;
    static V Load(const BYTE* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(BYTE* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V Set32(int v) { return _mm256_set1_epi32(v); }
    template <int N> static V Srl16(V v) { return _mm256_srli_epi16(v, N); }
    template <int N> static V Sll16(V v) { return _mm256_slli_epi16(v, N); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V SubSatU8(V a, V b) { return _mm256_subs_epu8(a, b); }
    static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V MulLo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Alpha(V x) { return _mm256_srli_epi32(x, 24); }
    static M HasAlpha(V x) { return _mm256_cmpgt_epi32(Alpha(x), _mm256_setzero_si256()); }
    static M FullAlpha(V x) { return _mm256_cmpeq_epi32(Alpha(x), _mm256_set1_epi32(255)); }
    // Byte moves within each pixel; control c is pixel 0's, 0x80 bytes give 0.
    static V Shuffle(V x, uint32_t c) {
        // The shuffle indexes bytes within each 128-bit half, so the controls for pixels 0 to 3
        // step by 4 and then repeat. A 0x80 byte grows to 0x8C at most, and its top bit still
        // forces a zero.
        const uint32_t k = 0x04040404;
        return _mm256_shuffle_epi8(x, _mm256_setr_epi32(int(c), int(c + k), int(c + 2 * k),
                                                        int(c + 3 * k), int(c), int(c + k),
                                                        int(c + 2 * k), int(c + 3 * k)));
    }
    static V GreenAlpha(V x) { return Shuffle(x, 0x80038001); }
    static V AlphaLowWord(V x) { return Shuffle(x, 0x80808003); }
    static V AlphaWords(V x) { return Shuffle(x, 0x80038003); }
    static V AlphaTwice(V x) { return Shuffle(x, 0x03030303); }
    static bool None(M m) { return _mm256_movemask_epi8(m) == 0; }
    // All 32 mask bits set read as -1 in a signed int.
    static bool All(M m) { return _mm256_movemask_epi8(m) == -1; }
    static V Select(M m, V yes, V no) { return _mm256_blendv_epi8(no, yes, m); }
    // Pixels outside the mask are written back with the value loaded earlier, so all 32 bytes are
    // stored.
    static void StoreWhere(BYTE* p, M m, V r, V d) { Store(p, Select(m, r, d)); }
};

int Groups(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx) {
    return BlendGroupsFor<Avx2>(dst, src, count, threshold, mmx);
}

} // namespace
} // namespace dibblend

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// Defined after the target region has ended, so only Groups and what it calls are built for AVX2.
int dibblend::BlendGroupsAvx2(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx) {
    return Groups(dst, src, count, threshold, mmx);
}

#endif
