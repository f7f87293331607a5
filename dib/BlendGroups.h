// The blend row loop, generic over an instruction set's operations. Included by each backend
// file inside its target region (so that the operations inline), never elsewhere.
#pragma once

#include "platform/WinTypes.h"

namespace dibblend {

// The loop, generic over Ops: vector type V and mask type M holding Ops::kPixels pixels, the
// arithmetic on 16-bit words, and the data moves that each instruction set does its own way
// (see the backends). Every pixel is kept as two 16-bit words, blue and red in one register,
// green and alpha in the other. The source's alpha is reduced first with a saturating byte
// subtraction, so a' = 0 marks the pixels not drawn and a' = 255 (only when t = 0) those copied.
// For a' <= 254 the weights reduce to exact integer forms: floor(32768 a' / 255) =
// (257 a') / 2 and floor(256 a' / 255) = a'.
template <class Ops, bool kMmx, bool kCanCopy>
int BlendGroups(BYTE* dst, const BYTE* src, int count, int t) {
    using V = typename Ops::V;
    const V tAlpha = Ops::Set32(int(uint32_t(t) << 24));
    const V lowBytes = Ops::Set32(0x00FF00FF), highBytes = Ops::Set32(int(0xFF00FF00));
    const V half = Ops::Set32(int(0x80008000));
    int i = 0;
    for (; i + Ops::kPixels <= count; i += Ops::kPixels) {
        const V s = Ops::Load(src + 4 * i);
        const V sr = Ops::SubSatU8(s, tAlpha);
        const auto drawn = Ops::HasAlpha(sr);
        if (Ops::None(drawn))
            continue;
        auto copy = drawn;
        if constexpr (kCanCopy) {
            copy = Ops::FullAlpha(sr);
            if (Ops::All(copy)) {
                Ops::Store(dst + 4 * i, s);
                continue;
            }
        }
        const V d = Ops::Load(dst + 4 * i);
        const V sBR = Ops::And(s, lowBytes), sGA = Ops::GreenAlpha(s);
        const V dBR = Ops::And(d, lowBytes), dGA = Ops::GreenAlpha(d);
        V r;
        if constexpr (kMmx) {
            // 2 (floor(d (32768 - w) / 65536) + floor(s w / 65536)) in every byte.
            const V w = Ops::template Srl16<1>(Ops::AlphaTwice(sr));
            const V iw = Ops::Sub16(half, w);
            const V br = Ops::Add16(Ops::MulHiU16(dBR, iw), Ops::MulHiU16(sBR, w));
            const V ga = Ops::Add16(Ops::MulHiU16(dGA, iw), Ops::MulHiU16(sGA, w));
            r = Ops::Or(Ops::Add16(br, br), Ops::template Sll16<9>(ga));
        } else {
            // 256 d + (s - d) f, exact modulo 2^16 because the sum lies in 0..65280; the alpha
            // word has weight 0 and so keeps the destination's.
            const V br = Ops::Add16(Ops::template Sll16<8>(dBR),
                                    Ops::MulLo16(Ops::Sub16(sBR, dBR), Ops::AlphaWords(sr)));
            const V ga = Ops::Add16(Ops::And(d, highBytes),
                                    Ops::MulLo16(Ops::Sub16(sGA, dGA), Ops::AlphaLowWord(sr)));
            r = Ops::Or(Ops::template Srl16<8>(br), Ops::And(ga, highBytes));
        }
        if constexpr (kCanCopy)
            if (!Ops::None(copy))
                r = Ops::Select(copy, s, r);
        // The plain weights of pixels not drawn are 0, which keeps them exactly.
        if constexpr (kMmx)
            Ops::StoreWhere(dst + 4 * i, drawn, r, d);
        else
            Ops::Store(dst + 4 * i, r);
    }
    return i;
}

// The four instantiations behind one backend entry point.
template <class Ops> int BlendGroupsFor(BYTE* dst, const BYTE* src, int count, int t, bool mmx) {
    if (mmx)
        return t == 0 ? BlendGroups<Ops, true, true>(dst, src, count, t)
                      : BlendGroups<Ops, true, false>(dst, src, count, t);
    return t == 0 ? BlendGroups<Ops, false, true>(dst, src, count, t)
                  : BlendGroups<Ops, false, false>(dst, src, count, t);
}

} // namespace dibblend
