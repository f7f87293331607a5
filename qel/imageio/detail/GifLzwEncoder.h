// The LZW coder of the GIF writer: the classic "compress" scheme that GIF encoders have used
// from the start (a hash table of 5003 entries probed by a fixed displacement, codes of up to
// 12 bits, a clear code once all 4096 codes are taken, data sub-blocks of 254 bytes). The
// export's size counter measures exactly this coding ahead of time.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QelImageIO {

class CGifLzwEncoder {
public:
    // Codes the indices (each below 2^codeSize, codeSize 2..8) and appends the data sub-blocks,
    // each with its length byte, to out; neither the code size byte nor the terminating empty
    // block.
    void Encode(const BYTE* indices, size_t count, int codeSize, std::vector<BYTE>& out);

private:
    static constexpr int kTableSize = 5003;
    static constexpr int kMaxBits = 12;
    static constexpr int kMaxMaxCode = 1 << kMaxBits;

    void Output(int code);

    std::vector<BYTE> m_raw; // the code bytes, before they are cut into sub-blocks
    int m_nInitBits = 0;
    int m_nBits = 0;
    int m_nMaxCode = 0;
    int m_nClearCode = 0;
    int m_nEofCode = 0;
    int m_nFreeCode = 0;
    bool m_bClear = false;
    uint32_t m_accum = 0;
    int m_nAccumBits = 0;
    int32_t m_hash[kTableSize];
    uint16_t m_codes[kTableSize];
};

} // namespace QelImageIO
