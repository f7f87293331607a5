#include "animation/export/LzwSizeCounter.h"

#include "dib/DibHelpers.h"
#include "qel/imageio/QelGifCoding.h"

#include <algorithm>

namespace {

int RootBits(int paletteSize) {
    int bits = 9;
    for (int b = 0; b <= 8; ++b)
        if (paletteSize == (1 << b))
            bits = b;
    return std::max(bits, 2);
}

bool MaskBit(const BYTE* maskRow, int x) {
    return maskRow && ((maskRow[x >> 3] >> (7 - (x & 7))) & 1);
}

// Bytes of data sub-blocks, length bytes included, that hold the given bits.
DWORD BlockBytes(uint64_t bits) {
    const uint64_t bytes = (bits + 7) / 8;
    return DWORD(bytes + (bytes + 253) / 254);
}

} // namespace

bool CLzwSizeCounter::Fits(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER*& mask) {
    if (!colour || colour->biWidth < 0 || colour->biHeight < 0 ||
        (colour->biBitCount != 1 && colour->biBitCount != 4 && colour->biBitCount != 8) ||
        GetDibTotalSize(colour) == 0)
        return false;
    if (mask && !IsMaskOf(mask, colour))
        mask = nullptr;
    return true;
}

bool CLzwSizeCounter::IsMaskOf(const BITMAPINFOHEADER* mask, const BITMAPINFOHEADER* colour) {
    return mask->biBitCount == 1 && mask->biWidth == colour->biWidth &&
           mask->biHeight == colour->biHeight && GetDibTotalSize(mask) != 0;
}

int CLzwSizeCounter::Gather(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                            const BITMAPINFOHEADER* optional, int trans, bool interlaced) {
    const int width = colour->biWidth, height = colour->biHeight;
    m_symbols.resize(size_t(width) * size_t(height));
    const int largest = QelImageIO::GatherGifIndices(
        width, height, colour->biBitCount, interlaced, trans,
        [&](int y) { return GetDibRow(colour, y); },
        [&](int y) { return mask ? GetDibRow(mask, y) : nullptr; }, m_symbols.data(), [] {});
    if (optional) {
        m_optional.resize(m_symbols.size());
        for (int line = 0; line < height; ++line) {
            const BYTE* optRow =
                GetDibRow(optional, QelImageIO::GifLineToRow(line, height, interlaced));
            const size_t at = size_t(line) * size_t(width);
            for (int x = 0; x < width; ++x)
                m_optional[at + size_t(x)] =
                    BYTE(m_symbols[at + size_t(x)] != trans && MaskBit(optRow, x));
        }
    }
    return largest;
}

void CLzwSizeCounter::Begin(int root) {
    m_table.Begin(root);
    m_bits = 0;
    Output();
}

DWORD CLzwSizeCounter::SizeSoFar() const {
    const uint64_t bytes = m_bits / 8;
    return DWORD(std::min<uint64_t>(bytes + bytes / 254, kNoBound));
}

inline bool CLzwSizeCounter::Code(int& ent, int c, size_t q, CBoundCheck& check, DWORD bound) {
    int slot = 0;
    const int code = Find(ent, c, slot);
    if (code >= 0) {
        ent = code;
        return true;
    }
    Output();
    Add(ent, c, slot);
    ent = c;
    if (q >= check.next) {
        check.next = q + check.stride;
        if (SizeSoFar() > bound)
            return false;
    }
    return true;
}

DWORD CLzwSizeCounter::Finish(int ent) {
    if (ent >= 0)
        Output();
    Output();
    return BlockBytes(m_bits);
}

DWORD CLzwSizeCounter::Count(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                             int transIndex, int paletteSize, BOOL interlaced, DWORD bound) {
    if (!Fits(colour, mask))
        return 0;
    const int trans = transIndex & 0xFF;
    const int largest = Gather(colour, mask, nullptr, trans, interlaced != FALSE);
    // The writer declares the smallest code size that holds the indices the image uses.
    Begin(std::min(RootBits(paletteSize), QelImageIO::GifMinimumCodeSize(largest)));

    const BYTE* symbols = m_symbols.data();
    const size_t n = m_symbols.size();
    // The bound is looked at about once a row.
    CBoundCheck check(size_t(colour->biWidth), n, bound);
    int ent = n ? symbols[0] : -1;
    for (size_t q = 1; q < n; ++q) {
        const int c = symbols[q];
        if (!Code(ent, c, q, check, bound))
            return bound + 1;
    }
    return Finish(ent);
}

int CLzwSizeCounter::Reach(int code, size_t from, int& branches) const {
    const size_t n = m_symbols.size();
    int length = 0;
    int unused = 0;
    for (size_t q = from; q < n; ++q, ++length) {
        const int kept = Find(code, m_symbols[q], unused);
        const int trans = m_optional[q] ? Find(code, m_nTrans, unused) : -1;
        if (kept >= 0 && trans >= 0 && branches > 0) {
            --branches;
            // Both branches share the budget: the transparent one asks first, in one fixed
            // order, so every build chooses the same pixels.
            const int viaTrans = Reach(trans, q + 1, branches);
            const int viaKept = Reach(kept, q + 1, branches);
            return length + 1 + std::max(viaKept, viaTrans);
        }
        code = kept >= 0 ? kept : trans;
        if (code < 0)
            break;
    }
    return length;
}

DWORD CLzwSizeCounter::ChooseTransparent(const BITMAPINFOHEADER* colour,
                                         const BITMAPINFOHEADER* mask,
                                         const BITMAPINFOHEADER* optional, int transIndex,
                                         int paletteSize, BOOL interlaced, BITMAPINFOHEADER* chosen,
                                         DWORD bound) {
    if (!Fits(colour, mask) || !optional || !IsMaskOf(optional, colour) || !chosen ||
        !IsMaskOf(chosen, colour))
        return 0;
    const int trans = transIndex & 0xFF;
    m_nTrans = trans;

    // The pixels in coding order: the index each must be written with (the transparent one for
    // masked pixels), and whether it may be written as transparent instead.
    const int width = colour->biWidth, height = colour->biHeight;
    const int largest = std::max(trans, Gather(colour, mask, optional, trans, interlaced != FALSE));
    const size_t n = m_symbols.size();
    Begin(std::min(RootBits(paletteSize), QelImageIO::GifMinimumCodeSize(largest)));

    // Greedy coding in which an optional pixel takes the value that carries the code furthest:
    // the one that extends the current string, or when both do (or neither, and a new string
    // starts with it) the one whose string reaches further ahead, looked up a few branches
    // deep.
    constexpr int kBranches = 8;
    const size_t stride = std::max<size_t>(size_t(width), 1);
    CBoundCheck check(stride, n, bound);
    int ent = -1, unused = 0;
    bool lastTrans = false;
    for (size_t q = 0; q < n; ++q) {
        int c = m_symbols[q];
        if (m_optional[q]) {
            const int kept = ent >= 0 ? Find(ent, c, unused) : -1;
            const int viaTrans = ent >= 0 ? Find(ent, trans, unused) : -1;
            // A tie keeps to the choice before; a new string starts transparent when the next
            // pixel may be transparent too, so that unchanged areas become runs.
            bool useTrans = kept >= 0 ? lastTrans : q + 1 < n && m_optional[q + 1];
            if ((kept >= 0) != (viaTrans >= 0)) {
                useTrans = viaTrans >= 0;
            } else {
                int branches = kBranches;
                const int reachKept = Reach(kept >= 0 ? kept : c, q + 1, branches);
                branches = kBranches;
                const int reachTrans = Reach(viaTrans >= 0 ? viaTrans : trans, q + 1, branches);
                if (reachKept != reachTrans)
                    useTrans = reachTrans > reachKept;
            }
            if (useTrans) {
                c = trans;
                const int y =
                    QelImageIO::GifLineToRow(int(q / stride), height, interlaced != FALSE);
                const int x = int(q % stride);
                GetDibRow(chosen, y)[x >> 3] |= BYTE(0x80 >> (x & 7));
            }
            lastTrans = useTrans;
        }
        if (ent < 0) {
            ent = c;
            continue;
        }
        if (!Code(ent, c, q, check, bound))
            return bound + 1;
    }
    return Finish(ent);
}
