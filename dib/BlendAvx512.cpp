/*
 * Supplies the AVX-512 operations for the shared blend loop, sixteen 32-bit pixels to a register.
 * The path is BlendGroupsAvx512, Groups, BlendGroupsFor, then the loop, which calls back into
 * Avx512. Masks are 16-bit values with one bit per pixel rather than vectors, so tests, selection
 * and partial stores work on mask bits directly.
 */
#include "dib/BlendSimd.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

// Only this file's own functions are compiled for AVX-512 (F, BW); the caller checks the processor.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif

#include "dib/BlendGroups.h"

namespace dibblend {
namespace {

// The operations on 8-bit and 16-bit elements, such as MulHiU16 and Shuffle, need the BW
// extension; the 32-bit ones and the masks they yield need only F.
struct Avx512 {
    using V = __m512i;
    using M = __mmask16;
    static constexpr int kPixels = 16;
    static V Load(const BYTE* p) { return _mm512_loadu_si512(p); }
    static void Store(BYTE* p, V v) { _mm512_storeu_si512(p, v); }
    static V Set32(int v) { return _mm512_set1_epi32(v); }
    template <int N> static V Srl16(V v) { return _mm512_srli_epi16(v, N); }
    template <int N> static V Sll16(V v) { return _mm512_slli_epi16(v, N); }
    static V And(V a, V b) { return _mm512_and_si512(a, b); }
    static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    static V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
    static V SubSatU8(V a, V b) { return _mm512_subs_epu8(a, b); }
    static V MulHiU16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
    static V MulLo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static M HasAlpha(V x) { return _mm512_test_epi32_mask(x, Set32(int(0xFF000000))); }
    // As an unsigned number a pixel reaches 0xFF000000 only if its top byte, the alpha, is 255,
    // whatever its colour.
    static M FullAlpha(V x) { return _mm512_cmpge_epu32_mask(x, Set32(int(0xFF000000))); }
    // Byte moves within each pixel; control c is pixel 0's, 0x80 bytes give 0.
    static V Shuffle(V x, uint32_t c) {
        const uint32_t k = 0x04040404;
        // The arguments run from the highest pixel of each 128-bit lane down to pixel 0, because
        // the shuffle indexes bytes within a lane.
        return _mm512_shuffle_epi8(
            x, _mm512_set4_epi32(int(c + 3 * k), int(c + 2 * k), int(c + k), int(c)));
    }
    static V GreenAlpha(V x) { return Shuffle(x, 0x80038001); }
    static V AlphaLowWord(V x) { return Shuffle(x, 0x80808003); }
    static V AlphaWords(V x) { return Shuffle(x, 0x80038003); }
    static V AlphaTwice(V x) { return Shuffle(x, 0x03030303); }
    static bool None(M m) { return m == 0; }
    // The carry result is 1 only when all sixteen bits are set.
    static bool All(M m) { return _kortestc_mask16_u8(m, m); }
    // The blend takes its second vector where a bit is set, hence "no" before "yes".
    static V Select(M m, V yes, V no) { return _mm512_mask_blend_epi32(m, no, yes); }
    // Pixels that are not drawn are not written at all.
    static void StoreWhere(BYTE* p, M m, V r, V) { _mm512_mask_storeu_epi32(p, m, r); }
};

int Groups(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx) {
    return BlendGroupsFor<Avx512>(dst, src, count, threshold, mmx);
}

} // namespace
} // namespace dibblend

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

int dibblend::BlendGroupsAvx512(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx) {
    return Groups(dst, src, count, threshold, mmx);
}

#endif
