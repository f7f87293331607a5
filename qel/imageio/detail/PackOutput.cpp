/*
 * Hands decoded bitmaps to the caller's pack, which owns them from then on, or grows a linked
 * chain whose first block is the pack itself.
 */
#include "qel/imageio/detail/PackOutput.h"

namespace QelImageIO {

void SetStillImage(CQelImageInfoPack& pack, DibPtr colour, DibPtr mask) {
    // Read the size before release() empties colour.
    pack.m_nWidth = colour->biWidth;
    pack.m_nHeight = colour->biHeight;
    pack.m_pDib = colour.release();
    pack.m_pMask = mask.release();
    pack.m_nFrameCount = 1;
    pack.m_nKind = 0;
    pack.m_crBackground = kNoBackground;
}

CQelSubImageBlock* CBlockChain::Next() {
    CQelSubImageBlock* block = m_last ? new CQelSubImageBlock : &m_pack;
    if (m_last) {
        block->m_pPrev = m_last;
        m_last->m_pNext = block;
    }
    m_last = block;
    ++m_count;
    return block;
}

} // namespace QelImageIO
