// The string table and code widths of the classic GIF LZW coder, the "compress" scheme that GIF
// encoders have used from the start: a hash table of 5003 entries probed by a fixed
// displacement, codes of up to 12 bits, a clear code once all 4096 codes are taken. The GIF
// writer codes with it and the export's size counter measures with it, so the two agree to the
// bit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace QelImageIO {

class CGifLzwTable {
public:
    static constexpr int kMaxBits = 12;

    // Starts a stream of indices below 2^root (root 2..8): the table empty, codes root + 1 bits
    // wide. The clear code that opens the stream is the caller's to send.
    void Begin(int root) {
        m_nInitBits = root + 1;
        m_nBits = m_nInitBits;
        m_nMaxCode = (1 << m_nBits) - 1;
        m_nClearCode = 1 << root;
        m_nEofCode = m_nClearCode + 1;
        m_nFreeCode = m_nClearCode + 2;
        m_bClear = false;
        Empty();
    }

    int ClearCode() const { return m_nClearCode; }
    int EofCode() const { return m_nEofCode; }
    // The width of the code sent next.
    int Bits() const { return m_nBits; }

    // After each code sent: the codes widen as the table fills, and narrow again after a clear.
    void Sent() {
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
    }

    // The code of the string ent followed by c, or -1 and slot set to where that pair goes.
    int Find(int ent, int c, int& slot) const {
        const int32_t fcode = (int32_t(c) << kMaxBits) + ent;
        int i = (c << 4) ^ ent;
        if (m_hash[i] == fcode)
            return m_codes[i];
        if (m_hash[i] >= 0) {
            const int disp = i == 0 ? 1 : kTableSize - i;
            do {
                if ((i -= disp) < 0)
                    i += kTableSize;
                if (m_hash[i] == fcode)
                    return m_codes[i];
            } while (m_hash[i] > 0);
        }
        slot = i;
        return -1;
    }

    // Gives the string ent followed by c (not found at slot) the next free code. When every
    // code is taken, empties the table instead and returns true: the caller then sends the
    // clear code.
    bool Add(int ent, int c, int slot) {
        if (m_nFreeCode < kMaxMaxCode) {
            m_codes[slot] = static_cast<uint16_t>(m_nFreeCode++);
            m_hash[slot] = (int32_t(c) << kMaxBits) + ent;
            return false;
        }
        Empty();
        m_nFreeCode = m_nClearCode + 2;
        m_bClear = true;
        return true;
    }

private:
    static constexpr int kTableSize = 5003;
    static constexpr int kMaxMaxCode = 1 << kMaxBits;

    void Empty() { std::fill(std::begin(m_hash), std::end(m_hash), -1); }

    int m_nInitBits = 0;
    int m_nBits = 0;
    int m_nMaxCode = 0;
    int m_nClearCode = 0;
    int m_nEofCode = 0;
    int m_nFreeCode = 0;
    bool m_bClear = false;
    int32_t m_hash[kTableSize];
    uint16_t m_codes[kTableSize];
};

} // namespace QelImageIO
