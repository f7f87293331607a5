#include "animation/export/LzwSizeCounter.h"

#include "dib/DibHelpers.h"
#include "qel/imageio/QelGifCodeSize.h"

#include <algorithm>

namespace {

// Rows of the image in GIF order: top to bottom, or the four interlace passes.
class CRowOrder {
public:
    CRowOrder(int height, bool interlaced) : m_height(height), m_interlaced(interlaced) {}
    // Next row, or -1 at the end.
    int Next() {
        if (!m_interlaced)
            return m_row < m_height ? m_row++ : -1;
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        while (m_pass < 4) {
            if (!m_started) {
                m_row = kStart[m_pass];
                m_started = true;
            }
            if (m_row < m_height) {
                const int row = m_row;
                m_row += kStep[m_pass];
                return row;
            }
            ++m_pass;
            m_started = false;
        }
        return -1;
    }

private:
    int m_height;
    bool m_interlaced;
    int m_pass = 0;
    int m_row = 0;
    bool m_started = false;
};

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
                            const BITMAPINFOHEADER* optional, int trans, bool interlaced,
                            std::vector<int>* rowOf) {
    const int width = colour->biWidth, bits = colour->biBitCount;
    const size_t n = size_t(width) * size_t(colour->biHeight);
    m_symbols.resize(n);
    if (optional)
        m_optional.assign(n, 0);
    if (rowOf) {
        rowOf->clear();
        rowOf->reserve(size_t(colour->biHeight));
    }
    CRowOrder rows(colour->biHeight, interlaced);
    int largest = 0;
    BYTE* out = m_symbols.data();
    for (int y = rows.Next(); y >= 0; y = rows.Next(), out += width) {
        if (rowOf)
            rowOf->push_back(y);
        const BYTE* row = GetDibRow(colour, y);
        if (bits == 8) {
            std::copy(row, row + width, out);
        } else {
            for (int x = 0; x < width; ++x)
                out[x] = BYTE(GetRowIndex(row, x, bits));
        }
        if (mask) {
            const BYTE* maskRow = GetDibRow(mask, y);
            for (int x = 0; x < width; ++x)
                if (MaskBit(maskRow, x))
                    out[x] = BYTE(trans);
        }
        if (optional) {
            const BYTE* optRow = GetDibRow(optional, y);
            BYTE* opt = m_optional.data() + (out - m_symbols.data());
            for (int x = 0; x < width; ++x)
                opt[x] = BYTE(out[x] != trans && MaskBit(optRow, x));
        }
        for (int x = 0; x < width; ++x)
            largest = std::max<int>(largest, out[x]);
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
    const int largest = Gather(colour, mask, nullptr, trans, interlaced != FALSE, nullptr);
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
    const int width = colour->biWidth;
    std::vector<int> rowOf;
    const int largest =
        std::max(trans, Gather(colour, mask, optional, trans, interlaced != FALSE, &rowOf));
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
                const size_t y = q / stride;
                const int x = int(q % stride);
                GetDibRow(chosen, rowOf[y])[x >> 3] |= BYTE(0x80 >> (x & 7));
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
