// Handing the frames of a GIF export to the image I/O library.

#include "animation/export/GifFrameArray.h"
#include "model/frame/Animation.h"

// Lays the entries out as a linked chain whose first block is the pack itself. With handOver the
// images move into the blocks and the entries lose them; without it the blocks only borrow the
// pointers, so the entries must outlive that use.
void CGifFrameArray::FillGifSubImageBlocks(const CAnimation& animation, CQelImageInfoPack& pack,
                                           CQelGifExportData& record, BOOL handOver) {
    record.m_nPaletteSize = m_nPaletteSize;
    record.m_bAnimation = 1;
    record.m_nLoopCount = animation.m_bLoopForever ? 0 : animation.m_nLoopCount;
    pack.m_nTransIndex = m_nTransIndex;
    pack.m_nWidth = animation.m_nWidth;
    pack.m_nHeight = animation.m_nHeight;
    pack.DeleteChain();
    CQelSubImageBlock* block = &pack;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        GifFrameEntry& entry = m_Entries[i];
        block->m_nLeft = entry.x;
        block->m_nTop = entry.y;
        block->m_dwDelay = entry.delay;
        block->m_dwTransIndex = static_cast<DWORD>(m_nTransIndex);
        // An entry without a frame leaves both of the block's GIF bytes as they were.
        if (entry.frame) {
            block->m_byImageDesc = entry.frame->m_byDescriptor;
            block->m_byGraphicCtrl = entry.frame->m_byControl;
        }
        block->m_pDib = handOver ? entry.colour.release() : entry.colour.get();
        block->m_pMask = handOver ? entry.mask.release() : entry.mask.get();
        // A block is added only when another entry follows, so the chain has no empty tail;
        // without entries the pack's own block fields stay unfilled.
        if (i + 1 < m_Entries.size()) {
            CQelSubImageBlock* next = new CGifSubImageBlock;
            next->m_pPrev = block;
            block->m_pNext = next;
            block = next;
        }
    }
}
