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

DWORD CLzwSizeCounter::Count(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                             int transIndex, int paletteSize, BOOL interlaced) {
    if (!colour || colour->biWidth < 0 || colour->biHeight < 0 ||
        (colour->biBitCount != 1 && colour->biBitCount != 4 && colour->biBitCount != 8) ||
        GetDibTotalSize(colour) == 0)
        return 0;
    if (mask && (mask->biBitCount != 1 || mask->biWidth != colour->biWidth ||
                 mask->biHeight != colour->biHeight || GetDibTotalSize(mask) == 0))
        mask = nullptr;
    const int trans = transIndex & 0xFF;
    // The writer declares the smallest code size that holds the indices the image uses.
    const int root = std::min(RootBits(paletteSize),
                              QelImageIO::GifMinimumCodeSize(LargestIndex(colour, mask, trans)));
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
            const int32_t fcode = (int32_t(c) << kMaxBits) + ent;
            int i = (c << 4) ^ ent;
            if (m_hash[i] == fcode) {
                ent = m_codes[i];
                continue;
            }
            if (m_hash[i] >= 0) {
                const int disp = i == 0 ? 1 : kTableSize - i;
                bool found = false;
                do {
                    if ((i -= disp) < 0)
                        i += kTableSize;
                    if (m_hash[i] == fcode) {
                        found = true;
                        break;
                    }
                } while (m_hash[i] > 0);
                if (found) {
                    ent = m_codes[i];
                    continue;
                }
            }
            Output(ent);
            ent = c;
            if (m_nFreeCode < kMaxMaxCode) {
                m_codes[i] = static_cast<uint16_t>(m_nFreeCode++);
                m_hash[i] = fcode;
            } else {
                ClearTable();
                m_nFreeCode = m_nClearCode + 2;
                m_bClear = true;
                Output(m_nClearCode);
            }
        }
    }
    if (ent >= 0)
        Output(ent);
    Output(m_nEofCode);
    return m_total;
}
