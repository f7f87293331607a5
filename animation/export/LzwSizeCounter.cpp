#include "animation/export/LzwSizeCounter.h"

#include "dib/DibHelpers.h"
#include "qel/imageio/QelGifCodeSize.h"

#include <algorithm>

namespace {

int PixelIndex(const BYTE* row, int x, int bits) {
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default:
        return row[x];
    }
}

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

// The largest index the image's data holds: masked pixels count as trans.
int LargestIndex(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, int trans) {
    const int width = colour->biWidth, bits = colour->biBitCount;
    int largest = 0;
    for (int y = 0; y < colour->biHeight; ++y) {
        const BYTE* row = GetDibRow(colour, y);
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        for (int x = 0; x < width; ++x)
            largest = std::max(largest, MaskBit(maskRow, x) ? trans : PixelIndex(row, x, bits));
    }
    return largest;
}

} // namespace

void CLzwSizeCounter::ClearTable() {
    std::fill(std::begin(m_hash), std::end(m_hash), -1);
}

void CLzwSizeCounter::CountByte() {
    if (++m_nBlockBytes >= 254) {
        m_total += DWORD(m_nBlockBytes) + 1;
        m_nBlockBytes = 0;
    }
}

void CLzwSizeCounter::Output(int code) {
    m_accum &= (uint32_t(1) << m_nAccumBits) - 1;
    m_accum |= uint32_t(code) << m_nAccumBits;
    m_nAccumBits += m_nBits;
    while (m_nAccumBits >= 8) {
        CountByte();
        m_accum >>= 8;
        m_nAccumBits -= 8;
    }
    if (m_nFreeCode > m_nMaxCode || m_bClear) {
        if (m_bClear) {
            m_nBits = m_nInitBits;
            m_nMaxCode = (1 << m_nBits) - 1;
            m_bClear = false;
        } else {
            ++m_nBits;
            m_nMaxCode = m_nBits == kMaxBits ? kMaxMaxCode : (1 << m_nBits) - 1;
        }
    }
    if (code == m_nEofCode) {
        while (m_nAccumBits > 0) {
            CountByte();
            m_accum >>= 8;
            m_nAccumBits -= 8;
        }
        if (m_nBlockBytes > 0)
            m_total += DWORD(m_nBlockBytes) + 1;
        m_nBlockBytes = 0;
    }
}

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

void CLzwSizeCounter::Begin(int root) {
    m_nInitBits = root + 1;
    m_nBits = m_nInitBits;
    m_nMaxCode = (1 << m_nBits) - 1;
    m_nClearCode = 1 << root;
    m_nEofCode = m_nClearCode + 1;
    m_nFreeCode = m_nClearCode + 2;
    m_bClear = false;
    m_accum = 0;
    m_nAccumBits = 0;
    m_nBlockBytes = 0;
    m_total = 0;
    ClearTable();
    Output(m_nClearCode);
}

int CLzwSizeCounter::Find(int ent, int c, int& slot) const {
    const int32_t fcode = (int32_t(c) << kMaxBits) + ent;
    int i = (c << 4) ^ ent;
    slot = i;
    if (m_hash[i] == fcode)
        return m_codes[i];
    if (m_hash[i] >= 0) {
        const int disp = i == 0 ? 1 : kTableSize - i;
        do {
            if ((i -= disp) < 0)
                i += kTableSize;
            if (m_hash[i] == fcode) {
                slot = i;
                return m_codes[i];
            }
        } while (m_hash[i] > 0);
    }
    slot = i;
    return -1;
}

void CLzwSizeCounter::Add(int ent, int c, int slot) {
    if (m_nFreeCode < kMaxMaxCode) {
        m_codes[slot] = static_cast<uint16_t>(m_nFreeCode++);
        m_hash[slot] = (int32_t(c) << kMaxBits) + ent;
    } else {
        ClearTable();
        m_nFreeCode = m_nClearCode + 2;
        m_bClear = true;
        Output(m_nClearCode);
    }
}

DWORD CLzwSizeCounter::Finish(int ent) {
    if (ent >= 0)
        Output(ent);
    Output(m_nEofCode);
    return m_total;
}

DWORD CLzwSizeCounter::Count(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                             int transIndex, int paletteSize, BOOL interlaced) {
    if (!Fits(colour, mask))
        return 0;
    const int trans = transIndex & 0xFF;
    // The writer declares the smallest code size that holds the indices the image uses.
    Begin(std::min(RootBits(paletteSize),
                   QelImageIO::GifMinimumCodeSize(LargestIndex(colour, mask, trans))));

    const int width = colour->biWidth, bits = colour->biBitCount;
    CRowOrder rows(colour->biHeight, interlaced != FALSE);
    int ent = -1;
    for (int y = rows.Next(); y >= 0; y = rows.Next()) {
        const BYTE* row = GetDibRow(colour, y);
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        for (int x = 0; x < width; ++x) {
            const int c = MaskBit(maskRow, x) ? trans : PixelIndex(row, x, bits);
            if (ent < 0) {
                ent = c;
                continue;
            }
            int slot = 0;
            const int code = Find(ent, c, slot);
            if (code >= 0) {
                ent = code;
                continue;
            }
            Output(ent);
            Add(ent, c, slot);
            ent = c;
        }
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
            return length + 1 +
                   std::max(Reach(kept, q + 1, branches), Reach(trans, q + 1, branches));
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
                                         int paletteSize, BOOL interlaced,
                                         BITMAPINFOHEADER* chosen) {
    if (!Fits(colour, mask) || !optional || !IsMaskOf(optional, colour) || !chosen ||
        !IsMaskOf(chosen, colour))
        return 0;
    const int trans = transIndex & 0xFF;
    m_nTrans = trans;

    // The pixels in coding order: the index each must be written with (the transparent one for
    // masked pixels), and whether it may be written as transparent instead.
    const int width = colour->biWidth, bits = colour->biBitCount;
    const size_t n = size_t(width) * size_t(colour->biHeight);
    m_symbols.resize(n);
    m_optional.assign(n, 0);
    std::vector<int> rowOf;
    rowOf.reserve(size_t(colour->biHeight));
    CRowOrder rows(colour->biHeight, interlaced != FALSE);
    int largest = trans;
    size_t q = 0;
    for (int y = rows.Next(); y >= 0; y = rows.Next()) {
        rowOf.push_back(y);
        const BYTE* row = GetDibRow(colour, y);
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        const BYTE* optRow = GetDibRow(optional, y);
        for (int x = 0; x < width; ++x, ++q) {
            const int c = MaskBit(maskRow, x) ? trans : PixelIndex(row, x, bits);
            m_symbols[q] = BYTE(c);
            m_optional[q] = BYTE(c != trans && MaskBit(optRow, x));
            largest = std::max(largest, c);
        }
    }
    Begin(std::min(RootBits(paletteSize), QelImageIO::GifMinimumCodeSize(largest)));

    // Greedy coding in which an optional pixel takes the value that carries the code furthest:
    // the one that extends the current string, or when both do (or neither, and a new string
    // starts with it) the one whose string reaches further ahead, looked up a few branches
    // deep.
    constexpr int kBranches = 8;
    int ent = -1, slot = 0, unused = 0;
    bool lastTrans = false;
    for (q = 0; q < n; ++q) {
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
                const size_t y = q / size_t(width);
                const int x = int(q % size_t(width));
                GetDibRow(chosen, rowOf[y])[x >> 3] |= BYTE(0x80 >> (x & 7));
            }
            lastTrans = useTrans;
        }
        if (ent < 0) {
            ent = c;
            continue;
        }
        const int code = Find(ent, c, slot);
        if (code >= 0) {
            ent = code;
            continue;
        }
        Output(ent);
        Add(ent, c, slot);
        ent = c;
    }
    return Finish(ent);
}
