// How readers fill the pack: a still image in the first block, or a chain of blocks.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageInfoPack.h"

namespace QelImageIO {

// Background colour reported for files that have none.
constexpr COLORREF kNoBackground = 0x00FFFFFF;

// The first block takes the images; size, frame count, kind and background follow.
void SetStillImage(CQelImageInfoPack& pack, DibPtr colour, DibPtr mask);

// Hands out the blocks of a chain in order: the pack first, then new blocks linked after it.
class CBlockChain {
public:
    explicit CBlockChain(CQelImageInfoPack& pack) : m_pack(pack) {}
    CQelSubImageBlock* Next();
    size_t Count() const { return m_count; }

private:
    CQelImageInfoPack& m_pack;
    CQelSubImageBlock* m_last = nullptr;
    size_t m_count = 0;
};

} // namespace QelImageIO
