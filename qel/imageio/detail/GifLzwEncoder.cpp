/*
 * Turns palette indices into GIF LZW data sub-blocks. Encode finds the longest known strings
 * through the code table, Output packs their codes low bit first into m_raw, and the finished
 * bytes are then cut into blocks.
 */
#include "qel/imageio/detail/GifLzwEncoder.h"

#include <algorithm>

namespace QelImageIO {

inline void CGifLzwEncoder::Output(int code) {
    // The width is read before Sent, which may change it for the next code; a clear code thus
    // still goes out at the old width.
    const int bits = m_table.Bits();
    m_accum &= (uint32_t(1) << m_nAccumBits) - 1;
    m_accum |= uint32_t(code) << m_nAccumBits;
    m_nAccumBits += bits;
    while (m_nAccumBits >= 8) {
        m_raw.push_back(static_cast<BYTE>(m_accum & 0xFF));
        m_accum >>= 8;
        m_nAccumBits -= 8;
    }
    m_table.Sent();
    if (code == m_table.EofCode() && m_nAccumBits > 0)
        m_raw.push_back(static_cast<BYTE>(m_accum & 0xFF));
}

void CGifLzwEncoder::Encode(const BYTE* indices, size_t count, int codeSize,
                            std::vector<BYTE>& out) {
    const int root = std::clamp(codeSize, 2, 8);
    m_raw.clear();
    m_accum = 0;
    m_nAccumBits = 0;
    m_table.Begin(root);
    Output(m_table.ClearCode());

    const int mask = (1 << root) - 1;
    int ent = -1, slot = 0;
    for (size_t n = 0; n < count; ++n) {
        const int c = indices[n] & mask;
        if (ent < 0) {
            ent = c;
            continue;
        }
        const int code = m_table.Find(ent, c, slot);
        if (code >= 0) {
            ent = code;
            continue;
        }
        // Sent before Add, since Sent compares the next free code with the width's limit and would
        // otherwise widen one code early. With root 2, indices 1 1 1 1 give codes 4, 1, 6, 1, 5.
        Output(ent);
        if (m_table.Add(ent, c, slot))
            Output(m_table.ClearCode());
        ent = c;
    }
    if (ent >= 0)
        Output(ent);
    Output(m_table.EofCode());

    // The code bytes in sub-blocks of 254, each after its length byte.
    out.reserve(out.size() + m_raw.size() + m_raw.size() / 254 + 1);
    for (size_t at = 0; at < m_raw.size(); at += 254) {
        const size_t length = std::min<size_t>(254, m_raw.size() - at);
        out.push_back(static_cast<BYTE>(length));
        out.insert(out.end(), m_raw.begin() + at, m_raw.begin() + at + length);
    }
}

} // namespace QelImageIO
