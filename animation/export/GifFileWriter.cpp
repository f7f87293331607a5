/*
 * Queues palette images and codes them in batches into a GIF stream, whose bytes reach the
 * replacing file through a callback. Create comes first, then Add in file order, then Commit. The
 * stream begins with the first batch, because it needs an image to start from. A failed batch is
 * final: later Add and Commit calls fail at once.
 */
#include "animation/export/GifFileWriter.h"

#include "platform/FileException.h"
#include "platform/Parallel.h"

CGifFileWriter::CGifFileWriter(const GifFileFacts& facts)
    : m_facts(facts), m_stream([this](const BYTE* data, size_t size) {
          try {
              m_file.Write(data, static_cast<UINT>(size));
              return true;
          } catch (const CFileException&) {
              return false;
          }
      }) {
    m_record.m_bAnimation = 1;
    m_record.m_nLoopCount = facts.loopCount;
    m_record.m_nPaletteSize = facts.paletteSize;
}

CGifFileWriter::~CGifFileWriter() = default;

BOOL CGifFileWriter::Create(const std::string& target) {
    return m_file.CreateBeside(target);
}

bool CGifFileWriter::Add(GifImage&& image, WORD delay, BYTE descriptor, BYTE control) {
    if (m_bFailed)
        return false;
    auto pending = std::make_unique<Pending>();
    pending->image = std::move(image);
    CQelSubImageBlock& block = pending->block;
    block.m_nLeft = pending->image.x;
    block.m_nTop = pending->image.y;
    block.m_dwDelay = delay;
    // Without a transparent index, -1 becomes 0xFFFFFFFF here.
    block.m_dwTransIndex = static_cast<DWORD>(m_facts.transIndex);
    block.m_byImageDesc = descriptor;
    block.m_byGraphicCtrl = control;
    block.m_pDib = pending->image.colour.get();
    block.m_pMask = pending->image.mask.get();
    // With 4 threads the eighth image triggers the flush; the seven before it return true with
    // nothing written yet.
    m_pending.push_back(std::move(pending));
    // A batch is coded on the processor's cores, two images a thread.
    return m_pending.size() < 2 * size_t(ParallelThreads()) || Flush();
}

bool CGifFileWriter::Flush() {
    if (m_bFailed)
        return false;
    if (m_pending.empty())
        return true;
    if (!m_bBegun) {
        CQelImageInfoPack pack;
        pack.m_nWidth = m_facts.width;
        pack.m_nHeight = m_facts.height;
        pack.m_nTransIndex = m_facts.transIndex;
        pack.m_pGifData = &m_record;
        pack.m_pDib = m_pending.front()->image.colour.get();
        const QELRESULT begun = m_stream.Begin(pack);
        // The pending image still owns this DIB and Write below uses it, so the pack lets go even
        // when Begin failed.
        pack.m_pDib = nullptr; // borrowed
        m_bBegun = true;
        if (begun != QEL_OK) {
            m_bFailed = true;
            return false;
        }
    }
    std::vector<const CQelSubImageBlock*> blocks;
    blocks.reserve(m_pending.size());
    for (const auto& pending : m_pending)
        blocks.push_back(&pending->block);
    m_bFailed = m_stream.Write(blocks) != QEL_OK;
    // Only now may the images go, since the blocks point into them.
    m_pending.clear();
    return !m_bFailed;
}

// With no image ever added the stream has not begun, and this returns FALSE.
BOOL CGifFileWriter::Commit() {
    if (!Flush() || !m_bBegun || m_stream.End() != QEL_OK)
        return FALSE;
    return m_file.Commit();
}
