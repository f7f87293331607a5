#include "qel/imageio/detail/GifLzwEncoder.h"

#include <algorithm>

namespace QelImageIO {

inline void CGifLzwEncoder::Output(int code) {
    m_accum &= (uint32_t(1) << m_nAccumBits) - 1;
    m_accum |= uint32_t(code) << m_nAccumBits;
    m_nAccumBits += m_nBits;
    while (m_nAccumBits >= 8) {
        m_raw.push_back(static_cast<BYTE>(m_accum & 0xFF));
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
    if (code == m_nEofCode && m_nAccumBits > 0)
        m_raw.push_back(static_cast<BYTE>(m_accum & 0xFF));
}

void CGifLzwEncoder::Encode(const BYTE* indices, size_t count, int codeSize,
                            std::vector<BYTE>& out) {
    const int root = std::clamp(codeSize, 2, 8);
    m_raw.clear();
    m_nInitBits = root + 1;
    m_nBits = m_nInitBits;
    m_nMaxCode = (1 << m_nBits) - 1;
    m_nClearCode = 1 << root;
    m_nEofCode = m_nClearCode + 1;
    m_nFreeCode = m_nClearCode + 2;
    m_bClear = false;
    m_accum = 0;
    m_nAccumBits = 0;
    std::fill(std::begin(m_hash), std::end(m_hash), -1);
    Output(m_nClearCode);

    const int mask = (1 << root) - 1;
    int ent = -1;
    for (size_t n = 0; n < count; ++n) {
        const int c = indices[n] & mask;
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
        bool found = false;
        if (m_hash[i] >= 0) {
            const int disp = i == 0 ? 1 : kTableSize - i;
            do {
                if ((i -= disp) < 0)
                    i += kTableSize;
                if (m_hash[i] == fcode) {
                    found = true;
                    break;
                }
            } while (m_hash[i] > 0);
        }
        if (found) {
            ent = m_codes[i];
            continue;
        }
        Output(ent);
        ent = c;
        if (m_nFreeCode < kMaxMaxCode) {
            m_codes[i] = static_cast<uint16_t>(m_nFreeCode++);
            m_hash[i] = fcode;
        } else {
            std::fill(std::begin(m_hash), std::end(m_hash), -1);
            m_nFreeCode = m_nClearCode + 2;
            m_bClear = true;
            Output(m_nClearCode);
        }
    }
    if (ent >= 0)
        Output(ent);
    Output(m_nEofCode);

    // The code bytes in sub-blocks of 254, each after its length byte.
    out.reserve(out.size() + m_raw.size() + m_raw.size() / 254 + 1);
    for (size_t at = 0; at < m_raw.size(); at += 254) {
        const size_t length = std::min<size_t>(254, m_raw.size() - at);
        out.push_back(static_cast<BYTE>(length));
        out.insert(out.end(), m_raw.begin() + at, m_raw.begin() + at + length);
    }
}

} // namespace QelImageIO
