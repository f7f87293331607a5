// The LZW coder of the GIF writer: the codes of CGifLzwTable packed into bytes and cut into
// data sub-blocks of 254 bytes. The export's size counter measures exactly this coding ahead of
// time.
#pragma once

#include "platform/WinTypes.h"
#include "qel/imageio/detail/GifLzwTable.h"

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
    void Output(int code);

    CGifLzwTable m_table;
    std::vector<BYTE> m_raw; // the code bytes, before they are cut into sub-blocks
    uint32_t m_accum = 0;
    int m_nAccumBits = 0;
};

} // namespace QelImageIO
