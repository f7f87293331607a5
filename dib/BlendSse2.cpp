/*
 * Supplies the SSE2 operations for the shared blend loop, four 32-bit pixels to a register.
 * BlendRow uses BlendGroupsSse2 both as the main kernel when the processor has nothing wider and
 * to shorten the tail after wider groups. With 13 pixels, AVX2 does 8, this does 4 and the scalar
 * code does the last.
 */
#include "dib/BlendSimd.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "dib/BlendGroups.h"

namespace dibblend {
namespace {

struct Sse2 {
    using V = __m128i;
    using M = __m128i;
    static constexpr int kPixels = 4;
    static V Load(const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(BYTE* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V Set32(int v) { return _mm_set1_epi32(v); }
    template <int N> static V Srl16(V v) { return _mm_srli_epi16(v, N); }
    template <int N> static V Sll16(V v) { return _mm_slli_epi16(v, N); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V SubSatU8(V a, V b) { return _mm_subs_epu8(a, b); }
    static V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V MulLo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    // Without byte shuffles the moves are shifts and masks.
    static V Alpha(V x) { return _mm_srli_epi32(x, 24); }
    static M HasAlpha(V x) { return _mm_cmpgt_epi32(Alpha(x), _mm_setzero_si128()); }
    static M FullAlpha(V x) { return _mm_cmpeq_epi32(Alpha(x), _mm_set1_epi32(255)); }
    // Shifting each 16-bit word right by 8 drops blue and red, leaving green in the low word and
    // alpha in the high one.
    static V GreenAlpha(V x) {
        return _mm_and_si128(_mm_srli_epi16(x, 8), _mm_set1_epi32(0x00FF00FF));
    }
    static V AlphaLowWord(V x) { return Alpha(x); }
    // An alpha of 0x40 becomes 0x00400040 here and 0x40404040 in AlphaTwice, whose words are thus
    // 257 times the alpha.
    static V AlphaWords(V x) { return _mm_or_si128(Alpha(x), _mm_slli_epi32(Alpha(x), 16)); }
    static V AlphaTwice(V x) {
        return _mm_or_si128(AlphaWords(x), _mm_slli_epi32(AlphaWords(x), 8));
    }
    static bool None(M m) { return _mm_movemask_epi8(m) == 0; }
    static bool All(M m) { return _mm_movemask_epi8(m) == 0xFFFF; }
    // SSE2 has no blend instruction, so the two sides are masked and joined; this relies on mask
    // lanes being all ones or all zeros.
    static V Select(M m, V yes, V no) {
        return _mm_or_si128(_mm_and_si128(m, yes), _mm_andnot_si128(m, no));
    }
    static void StoreWhere(BYTE* p, M m, V r, V d) { Store(p, Select(m, r, d)); }
};

} // namespace

int BlendGroupsSse2(BYTE* dst, const BYTE* src, int count, int threshold, bool mmx) {
    return BlendGroupsFor<Sse2>(dst, src, count, threshold, mmx);
}

} // namespace dibblend

#endif
